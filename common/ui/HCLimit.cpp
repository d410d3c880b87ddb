/*
 * A search-limit control made of a check box, a count field and an up-down pair, all mirroring one
 * m_limit. A check box click emits Click and passes the state to m_limit; edits of the count go to
 * setCountText; the arrows and the Up/Down keys step the count and write it back to the field. The
 * saved CheckLimit is loaded lazily, with the host window's name, on whichever comes first:
 * showing, or a request for the SQL or the limit.
 */
#include "common/ui/HCLimit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QToolButton>

#include "common/ui/TextField.h"
#include "common/ui/forms.h"

HCLimit::HCLimit(QWidget* parent)
    : QWidget(parent),
      m_chkRecLimit(new QCheckBox(QStringLiteral("검색제한(TOP행수):"), this)),
      m_htLimit(new TextField(QStringLiteral("htLimit(0)"), this)),
      m_udLimit(new QWidget(this)),
      m_btnUp(new QToolButton(m_udLimit)),
      m_btnDown(new QToolButton(m_udLimit)) {
  setObjectName(QStringLiteral("hclimit"));
  m_chkRecLimit->setObjectName(QStringLiteral("chkRecLimit"));
  m_chkRecLimit->setGeometry(TwipsToPx(26), TwipsToPx(68), TwipsToPx(1995), TwipsToPx(195));
  m_htLimit->setAcceptType(TextField::AcceptNumber);
  // The count field takes numbers only, at most five bytes.
  m_htLimit->setMaxBytes(5);
  m_htLimit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_htLimit->setGeometry(TwipsToPx(2025), TwipsToPx(15), TwipsToPx(615), TwipsToPx(300));
  m_htLimit->setText(m_limit.countText());
  m_htLimit->installEventFilter(this);

  m_udLimit->setObjectName(QStringLiteral("udLimit(0)"));
  m_udLimit->setGeometry(TwipsToPx(2625), TwipsToPx(15), TwipsToPx(240), TwipsToPx(300));
  // The down button gets the odd pixel: a height of 21 splits 10 and 11.
  const int half = m_udLimit->height() / 2;
  for (QToolButton* b : {m_btnUp, m_btnDown}) {
    b->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow keeps stepping, and clicking it leaves the focus in the count field.
    b->setAutoRepeat(true);
  }
  m_btnUp->setObjectName(QStringLiteral("btnUp"));
  m_btnUp->setArrowType(Qt::UpArrow);
  m_btnUp->setGeometry(0, 0, m_udLimit->width(), half);
  m_btnDown->setObjectName(QStringLiteral("btnDown"));
  m_btnDown->setArrowType(Qt::DownArrow);
  m_btnDown->setGeometry(0, half, m_udLimit->width(), m_udLimit->height() - half);
  // HCLimit::sizeHint is named directly, so this resize does not go through a subclass's override.
  resize(HCLimit::sizeHint());

  connect(m_chkRecLimit, &QCheckBox::clicked, this, [this](bool checked) {
    emit Click();
    // Click is emitted for every click, but m_limit is told only while the check box is visible.
    if (m_chkRecLimit->isVisible()) m_limit.click(checked);
  });
  connect(m_htLimit, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_limit.setCountText(text); });
  connect(m_btnUp, &QToolButton::clicked, this, [this] { step(1); });
  connect(m_btnDown, &QToolButton::clicked, this, [this] { step(-1); });
}

QSize HCLimit::sizeHint() const { return {TwipsToPx(2925), TwipsToPx(345)}; }

void HCLimit::setCheckLimit(short value) {
  m_limit.setCheckLimit(value);
  // The box shows m_limit's own value after setting, checked only when it is 1.
  m_chkRecLimit->setChecked(m_limit.CheckLimit() == 1);
  emit propertyChanged(QStringLiteral("CheckLimit"));
}

QString HCLimit::hostName() const {
  // The window the limiter belongs to, also inside the main window's area.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (qobject_cast<FormBase*>(w) || qobject_cast<DialogBase*>(w)) return w->objectName();
  return window()->objectName();
}

void HCLimit::readProperties(const QVariantMap& saved) {
  // Marked loaded first, so a later ensureLoaded does not read again; a missing CheckLimit loads
  // as 0.
  m_loaded = true;
  m_limit.setHostName(hostName());
  m_limit.load(short(saved.value(QStringLiteral("CheckLimit"), 0).toInt()));
  m_chkRecLimit->setChecked(m_limit.CheckLimit() == 1);
}

QVariantMap HCLimit::writeProperties() const {
  QVariantMap saved;
  // 0 is not written; it reads back as 0 through the default in readProperties.
  if (CheckLimit() != 0) saved.insert(QStringLiteral("CheckLimit"), int(CheckLimit()));
  return saved;
}

void HCLimit::ensureLoaded() {
  if (!m_loaded) readProperties();
}

SqlCond HCLimit::GetSQL() {
  ensureLoaded();
  return m_limit.GetSQL();
}

void HCLimit::appendTo(QString& sql, SqlParams& params) {
  ensureLoaded();
  m_limit.appendTo(sql, params);
}

int HCLimit::limit() {
  ensureLoaded();
  return m_limit.limit();
}

void HCLimit::step(int direction) {
  m_limit.stepCount(direction);
  // Writing the field fires textChanged, which passes the same count back to m_limit.
  m_htLimit->setText(m_limit.countText());
}

bool HCLimit::eventFilter(QObject* watched, QEvent* event) {
  // Up and Down step the count, as the up-down beside it does.
  if (watched == m_htLimit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified Up and Down step; other combinations go on to the field.
    if (key->modifiers() == Qt::NoModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      step(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void HCLimit::showEvent(QShowEvent* event) {
  // Loads before the first paint, so the check box shows the saved state.
  ensureLoaded();
  QWidget::showEvent(event);
}
