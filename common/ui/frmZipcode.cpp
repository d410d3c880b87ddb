/*
 * A modal dialog that works on the caller's PostCodeLookup. The constructor lays the controls out
 * at fixed twip positions, clears the lookup's choice, builds the columns from kColumns and lists
 * the rows the lookup already holds. Enter in the box or F5 searches again through the lookup.
 * Enter or a double-click on a row, or the Select button, hands the active row to the lookup and
 * accepts the dialog when the lookup takes it. The destructor releases the lookup's rows.
 */
#include "common/ui/frmZipcode.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include "common/postcode.h"
#include "common/ui/CommandButton.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

using sheet::SpreadGrid;

namespace {

struct Column {
  const char* header;
  double width;  // characters
};

// Widths are in characters; the order matches the five cells showRows writes (zipcode, sido,
// gugun, dong, bunji), so the table must keep five entries.
const Column kColumns[] = {{"우편번호", 8}, {"시도", 9}, {"구군", 11}, {"동", 16}, {"번지", 22}};

}  // namespace

frmZipcode::frmZipcode(PostCodeLookup& lookup, QWidget* parent)
    : DialogBase(QStringLiteral("frmZipcode"), parent),
      m_lookup(lookup),
      m_txtInput(new QLineEdit(this)),
      m_chkFastFind(new QCheckBox(QStringLiteral("빠른검색"), this)),
      m_btnSel(new CommandButton(QStringLiteral("btnSel"), QStringLiteral("선택 &S   "), this, 5850,
                                 45)),
      m_btnClose(new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 7020, 45)),
      m_spList(new SpreadGrid(this)) {
  setWindowTitle(QStringLiteral("우편번호 검색"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // 8205 × 6075 twips are 547 × 405 pixels at 15 twips per pixel.
  setFixedSize(TwipsToPx(8205), TwipsToPx(6075));

  FieldCaptionPanel(QStringLiteral("검색단어"), this, {45, 45, 1020, 330}, 2, Qt::AlignCenter);
  m_txtInput->setObjectName(QStringLiteral("txtInput"));
  m_txtInput->setGeometry(TwipsToPx(1125), TwipsToPx(60), TwipsToPx(1590), TwipsToPx(315));
  m_txtInput->installEventFilter(this);
  auto* hint = new QLabel(QStringLiteral("(읍/면/동을 입력하세요.)"), this);
  hint->setObjectName(QStringLiteral("Label1"));
  m_chkFastFind->setObjectName(QStringLiteral("chkFastFind"));
  // The hint and the box keep their texts whole: the search box gives way.
  const int gap = TwipsToPx(75);
  const int boxWidth = m_chkFastFind->sizeHint().width();
  const int boxLeft = m_btnSel->x() - gap - boxWidth;
  m_chkFastFind->setGeometry(boxLeft, TwipsToPx(45), boxWidth, TwipsToPx(375));
  const int hintWidth = hint->sizeHint().width();
  hint->setGeometry(boxLeft - gap - hintWidth, TwipsToPx(105), hintWidth, TwipsToPx(255));
  m_txtInput->resize(qMin(m_txtInput->width(), hint->x() - gap - m_txtInput->x()),
                     m_txtInput->height());
  m_spList->setObjectName(QStringLiteral("spList"));
  m_spList->setGeometry(TwipsToPx(45), TwipsToPx(495), TwipsToPx(8100), TwipsToPx(5535));
  SetFormLook(this, true);

  m_lookup.clearChoice();
  m_chkFastFind->setChecked(m_lookup.fastFind());
  designGrid();
  showRows();

  setTabOrder(m_txtInput, m_chkFastFind);
  setTabOrder(m_chkFastFind, m_btnSel);
  setTabOrder(m_btnSel, m_btnClose);
  setTabOrder(m_btnClose, m_spList);

  connect(m_chkFastFind, &QCheckBox::clicked, this, [this](bool checked) {
    // Only a click on the shown window writes the setting back into the lookup.
    if (isVisible()) m_lookup.setFastFind(checked);
  });
  connect(m_btnSel, &QPushButton::clicked, this, &frmZipcode::chooseActiveRow);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_spList, &SpreadGrid::doubleClicked, this, [this](int row, int) {
    // Row 0 is the header; the listed rows start at 1.
    if (row > 0) chooseActiveRow();
  });
  connect(m_spList, &SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& key) {
    if (key.key != Qt::Key_Return && key.key != Qt::Key_Enter) return;
    // Every Enter is taken from the grid, even when no row is active.
    key.consumed = true;
    if (m_spList->activeRow() > 0) chooseActiveRow();
  });
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this,
          [this] { m_txtInput->setFocus(Qt::ShortcutFocusReason); });
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(f5, &QShortcut::activated, this, &frmZipcode::searchFromWindow);
}

frmZipcode::~frmZipcode() { m_lookup.releaseRows(); }

PostWindowRunner frmZipcode::runner(const QString& word) {
  // The word is captured by value. The window lives on the closure's stack and goes through
  // ShowModal, so a test hook can drive it.
  return [word](PostCodeLookup& lookup) {
    frmZipcode window(lookup, ActiveForm());
    window.setSearchWord(word);
    ShowModal(&window);
  };
}

void frmZipcode::setSearchWord(const QString& word) { m_txtInput->setText(word); }

void frmZipcode::designGrid() {
  CommonSpreadDesign(*m_spList, true, true, false, true, true);
  sheet::Sheet& s = m_spList->sheet();
  s.setCols(int(std::size(kColumns)));
  for (int c = 1; c <= s.cols(); ++c) {
    s.setHeaderText(c, QString::fromUtf8(kColumns[c - 1].header));
    s.setColumnWidth(c, kColumns[c - 1].width);
  }
  s.setRowHeaderWidth(3);
}

void frmZipcode::showRows() {
  sheet::Sheet& s = m_spList->sheet();
  const auto& rows = m_lookup.rows();
  {
    sheet::Sheet::UpdateBlocker batch(s);
    // The sheet is emptied, then sized to the lookup's rows and filled under one update blocker;
    // sheet row r + 1 holds lookup row r.
    s.setRows(0);
    s.setRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
      const PostCodeLookup::Row& row = rows.at(r);
      const QString cells[] = {row.zipcode, row.sido, row.gugun, row.dong, row.bunji};
      for (int c = 0; c < 5; ++c) s.setText(r + 1, c + 1, cells[c]);
    }
  }
  if (s.rows() > 0) m_spList->setActiveCell(1, 1);
}

void frmZipcode::RefreshSheet() {
  BusyCursor busy;
  m_lookup.RefreshSheet(m_txtInput->text());
  showRows();
}

void frmZipcode::searchFromWindow() {
  const QString word = m_txtInput->text();
  int found = 0;
  {
    BusyCursor busy;
    found = m_lookup.searchFromWindow(word);
    // An empty word leaves the list as it stands. The focus then goes to the grid when the search
    // found rows, and back to the box otherwise.
    if (!word.isEmpty()) showRows();
  }
  if (found > 0)
    m_spList->setFocus(Qt::OtherFocusReason);
  else
    m_txtInput->setFocus(Qt::OtherFocusReason);
}

void frmZipcode::chooseActiveRow() {
  // With no rows the lookup is asked for row 0, not the grid's active row; the dialog closes only
  // when the lookup took the row.
  if (m_lookup.chooseRow(m_spList->sheet().rows() > 0 ? m_spList->activeRow() : 0)) accept();
}

void frmZipcode::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  if (m_spList->sheet().rows() > 0)
    m_spList->setFocus(Qt::OtherFocusReason);
  else
    m_txtInput->setFocus(Qt::OtherFocusReason);
}

bool frmZipcode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_txtInput) {
    if (event->type() == QEvent::FocusIn) {
      // The selection is deferred to the event loop so that it lands after the focus change has
      // been handled; if the focus has left by then, nothing is selected.
      QTimer::singleShot(0, m_txtInput, [this] {
        if (m_txtInput->hasFocus()) m_txtInput->selectAll();
      });
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        searchFromWindow();
        // Enter starts a search and goes no further.
        return true;
      }
    }
  }
  return DialogBase::eventFilter(watched, event);
}
