/*
 * Implements the find box: a code panel beside a name field, where the user types a name and Enter
 * picks a record. A user edit of the name clears the code and reports FindComplete(false); Enter
 * with no code runs ProcFind, which opens the picker registered for the box's FindType and, on a
 * choice, fills name and code, reports FindComplete(true) and moves focus on when AutoTab is set.
 * Pickers and editors come from a process-wide registry keyed by kind, so a kind must be
 * registered before its box searches. The design-time properties are saved and read as a map that
 * leaves out defaults.
 */
#include "business/ui/ucFindBox.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <cmath>

#include "business/lookups.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

// Either factory may be empty: a kind without a picker cannot be searched, and one without an
// editor hands the picker an empty editor factory.
struct KindWindows {
  FindPickerFactory picker;
  FindEditorFactory editor;
};

QHash<int, KindWindows>& kindWindows() {
  // Built on first use, so a registration from anywhere finds the table ready.
  static QHash<int, KindWindows> windows;
  return windows;
}

// Pickers and editors open centred below the main window's toolbar.
constexpr int kAnchorAlignment = 2;

QString kindLabel(int kind) {
  switch (kind) {
    case FindCustomer:
      return QStringLiteral("거래처");
    case FindProduct:
      return QStringLiteral("상품");
    case FindStaff:
      return QStringLiteral("담당자");
    case FindDelCar:
      return QStringLiteral("운행차량");
    default:
      return QString();
  }
}

void fixme() { Seam().messageBox(QStringLiteral("fixme"), g_sAppName, vbOKOnly); }

// The typed character a key gives, as the host's KeyPress sees it; 0 for
// keys that type nothing.
int typedAscii(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  // Ctrl, Alt and Meta combinations type nothing, so they never reach the host as KeyPress.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const QString text = event->text();
  // Control characters below space count as nothing; only the first UTF-16 unit of the text is
  // used.
  return !text.isEmpty() && text.at(0).unicode() >= 0x20 ? text.at(0).unicode() : 0;
}

}  // namespace

void RegisterFindPicker(int kind, FindPickerFactory picker, FindEditorFactory editor) {
  // A second registration of the same kind replaces the first.
  kindWindows().insert(kind, {std::move(picker), std::move(editor)});
}

void UnregisterFindPicker(int kind) { kindWindows().remove(kind); }

bool HasFindPicker(int kind) {
  const auto it = kindWindows().constFind(kind);
  return it != kindWindows().constEnd() && it->picker;
}

ucFindBox::ucFindBox(QWidget* parent)
    : QWidget(parent),
      m_pnlCCode(new CaptionPanel(QString(), this)),
      m_txtName(new QLineEdit(this)) {
  m_pnlCCode->setObjectName(QStringLiteral("pnlCCode"));
  m_pnlCCode->setBevel(CaptionPanel::BevelInset);
  // Not the caption colour: the window look leaves the code panel alone.
  m_pnlCCode->setBackColor(QColor(240, 240, 240));
  // Wide enough for a six-digit code in the font in use.
  const int codeWidth = m_pnlCCode->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
  // The panel is the wider of 735 twips and the text width of six zeros plus 12 pixels.
  m_pnlCCode->setGeometry(0, 0, qMax(TwipsToPx(735), codeWidth), TwipsToPx(315));
  m_txtName->setObjectName(QStringLiteral("txtName"));
  m_txtName->setGeometry(m_pnlCCode->width() + TwipsToPx(50), 0, TwipsToPx(3975), TwipsToPx(315));
  // The filter sees Enter, arrows and typed keys before the line edit does.
  m_txtName->installEventFilter(this);
  setFocusProxy(m_txtName);
  setFocusPolicy(Qt::StrongFocus);
  connect(m_txtName, &QLineEdit::textChanged, this, &ucFindBox::onTextChanged);
  resize(TwipsToPx(4770), TwipsToPx(345));
}

ucFindBox::ucFindBox(const QString& name, QWidget* parent) : ucFindBox(parent) {
  setObjectName(name);
}

QSize ucFindBox::sizeHint() const { return {TwipsToPx(4770), TwipsToPx(345)}; }

QString ucFindBox::text() const { return m_txtName->text(); }

void ucFindBox::setText(const QString& text) {
  m_txtName->setText(text);
  emit propertyChanged(QStringLiteral("Text"));
}

QString ucFindBox::code() const { return m_pnlCCode->caption(); }

void ucFindBox::setCode(const QString& code) {
  m_pnlCCode->setCaption(code);
  emit propertyChanged(QStringLiteral("CODE"));
}

void ucFindBox::setFilterVal(const QString& value) {
  m_filterVal = value;
  emit propertyChanged(QStringLiteral("FilterVal"));
}

void ucFindBox::setFindType(int type) {
  m_findType = type;
  emit propertyChanged(QStringLiteral("FindType"));
}

bool ucFindBox::isNameEnabled() const { return m_txtName->isEnabled(); }

void ucFindBox::setNameEnabled(bool enabled) {
  m_txtName->setEnabled(enabled);
  emit propertyChanged(QStringLiteral("Enabled"));
}

void ucFindBox::setAddNew(bool on) {
  m_addNew = on;
  emit propertyChanged(QStringLiteral("bAddNew"));
}

void ucFindBox::setAutoTab(bool on) {
  m_autoTab = on;
  emit propertyChanged(QStringLiteral("AutoTab"));
}

QFont ucFindBox::nameFont() const { return m_txtName->font(); }

void ucFindBox::setNameFont(const QFont& font) {
  m_txtName->setFont(font);
  emit propertyChanged(QStringLiteral("Font"));
}

void ucFindBox::setImeMode(int mode) {
  m_imeMode = mode;
  ApplyImeMode(m_txtName, mode);
  emit propertyChanged(QStringLiteral("IMEMode"));
}

void ucFindBox::setCodeShow(bool show) {
  m_codeShow = show;
  emit propertyChanged(QStringLiteral("CodeShow"));
  if (!m_txtName->isHidden()) layoutChildren();
}

void ucFindBox::onTextChanged() {
  // m_showingName keeps FindName's own text change from clearing the code it is about to set.
  if (m_txtName->isHidden() || m_showingName) return;
  m_pnlCCode->setCaption(QString());
  emit FindComplete(false);
}

void ucFindBox::FindName(const QString& CCode) {
  // Showing a stored record is no edit of the text: the host hears nothing.
  const QScopedValueRollback<bool> showing(m_showingName, true);
  if (CCode.isEmpty()) {
    m_txtName->setText(QString());
  } else {
    switch (m_findType) {
      case FindCustomer:
        m_txtName->setText(GetName_Cust(CCode));
        break;
      case FindProduct:
        m_txtName->setText(GetName_Prod(CCode, true));
        break;
      case FindStaff:
        m_txtName->setText(GetName_User(CCode));
        break;
      case FindDelCar:
        m_txtName->setText(GetCarNo(CCode));
        break;
      default:
        fixme();
        break;
    }
  }
  m_pnlCCode->setCaption(CCode);
}

void ucFindBox::search(const QString& word, QString& code, QString& name) {
  const QString label = kindLabel(m_findType);
  if (label.isEmpty()) {
    fixme();
    return;
  }
  // Copied out of the registry, so the factories stay valid for the whole search even if the kind
  // is registered again meanwhile.
  const KindWindows windows = kindWindows().value(m_findType);
  if (!windows.picker) {
    // Only a program built without the kind's windows gets here.
    MsgWarn(label + QStringLiteral(" 검색 창이 없어 검색할 수 없습니다."));
    return;
  }
  QWidget* anchor = MainPickerAnchor(this);
  auto picker = windows.picker(anchor, kAnchorAlignment);
  // The editor factory is built on demand and holds copies of the typed word, the argument and the
  // anchor, so it outlives this call.
  auto editorFor = [&](const QString& argument) -> EditorFactory {
    if (!windows.editor) return {};
    return [=] { return windows.editor(word, argument, anchor, kAnchorAlignment); };
  };
  switch (m_findType) {
    case FindCustomer: {
      // The customer side is FilterVal's leading number rounded to a whole number and passed as
      // text: the default "0" passes "0".
      const QString side = QString::number(std::lround(LeadingNumber(m_filterVal)));
      name =
          SelectOrRegister(label, std::move(picker), word, code, m_addNew, side, editorFor(side));
      break;
    }
    case FindProduct:
      // Products get FilterVal as it stands, both as filter and as the editor's argument.
      name = SelectProductRecord(std::move(picker), word, code, m_addNew, false, m_filterVal,
                                 editorFor(m_filterVal));
      break;
    case FindStaff:
      name = SelectOrRegister(label, std::move(picker), word, code, m_addNew, QString(),
                              editorFor(QString()));
      break;
    case FindDelCar:
      // Vehicles are registered in their own editor only.
      name = SelectOrRegister(label, std::move(picker), word, code, false, QString(), {});
      break;
  }
}

void ucFindBox::ProcFind() {
  // A box that already holds a code was filled by a pick or by FindName: Enter only moves on.
  if (!code().isEmpty()) {
    if (m_autoTab) sendTabKeystroke(false);
    return;
  }
  QString found;
  QString name;
  search(m_txtName->text(), found, name);
  // Nothing chosen leaves `found` empty; focus returns to the name so the user can type again.
  if (found.isEmpty()) {
    emit FindComplete(false);
    if (!m_txtName->isHidden()) m_txtName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The name goes in before the code: setting the name clears the code panel through
  // onTextChanged, so the other order would lose the pick.
  m_txtName->setText(name);
  m_pnlCCode->setCaption(found);
  emit FindComplete(true);
  if (m_autoTab) sendTabKeystroke(false);
}

QFont ucFindBox::hostFont() const {
  // The window's font, or the application font when the box is its own window; it is the Font
  // default, so a box in the host font saves no Font entry.
  return window() != this ? window()->font() : QApplication::font();
}

void ucFindBox::readProperties(const QVariantMap& saved) {
  // Text is read before CODE because setting the text clears the code panel; the defaults here
  // match the ones writeProperties leaves out.
  setText(saved.value(QStringLiteral("Text"), QString()).toString());
  setCode(saved.value(QStringLiteral("CODE"), QString()).toString());
  setFilterVal(saved.value(QStringLiteral("FilterVal"), QStringLiteral("0")).toString());
  setFindType(saved.value(QStringLiteral("FindType"), 0).toInt());
  setNameEnabled(saved.value(QStringLiteral("Enabled"), true).toBool());
  setAddNew(saved.value(QStringLiteral("bAddNew"), false).toBool());
  setAutoTab(saved.value(QStringLiteral("AutoTab"), true).toBool());
  setNameFont(saved.contains(QStringLiteral("Font"))
                  ? saved.value(QStringLiteral("Font")).value<QFont>()
                  : hostFont());
  setImeMode(saved.value(QStringLiteral("IMEMode"), 0).toInt());
  setCodeShow(saved.value(QStringLiteral("CodeShow"), true).toBool());
}

QVariantMap ucFindBox::writeProperties() const {
  QVariantMap saved;
  auto put = [&saved](const char* name, const QVariant& value, const QVariant& defaultValue) {
    // Only values that differ from their default are saved, so FindType 0 and AutoTab true are
    // left out.
    if (value != defaultValue) saved.insert(QString::fromLatin1(name), value);
  };
  put("Text", text(), QString());
  put("CODE", code(), QString());
  put("FilterVal", m_filterVal, QStringLiteral("0"));
  put("FindType", m_findType, 0);
  put("Enabled", isNameEnabled(), true);
  put("bAddNew", m_addNew, false);
  put("AutoTab", m_autoTab, true);
  put("Font", nameFont(), hostFont());
  put("IMEMode", m_imeMode, 0);
  put("CodeShow", m_codeShow, true);
  return saved;
}

bool ucFindBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_txtName) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // The select-all is deferred to the next event-loop turn so the line edit's own focus and
    // click handling cannot undo it, and it is skipped when focus has moved on meanwhile.
    QTimer::singleShot(0, m_txtName, [this] {
      if (m_txtName->hasFocus()) m_txtName->selectAll();
    });
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool plain =
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Plain Up and Down move focus back and forward only with AutoTab; without it the line edit gets
  // them.
  if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    if (!m_autoTab) return false;
    sendTabKeystroke(key->key() == Qt::Key_Up);
    return true;
  }
  const int ascii = typedAscii(key);
  // Enter runs the search before the host hears the key; a database error is shown in the form
  // error box instead of leaving the event handler.
  if (ascii == 13) {
    try {
      ProcFind();
    } catch (const DbException& e) {
      ShowFormError(e.info(), QStringLiteral("ProcFind"), QStringLiteral("ucFindBox"));
    }
  }
  if (ascii == 0) return false;
  int typed = ascii;
  // The host may change `typed`: 0 swallows the key, another printable character is inserted in
  // place of the typed one, so 97 changed to 65 inserts "A".
  emit KeyPress(typed);
  // Enter has done its work; a dialog's default button must not take it.
  if (ascii == 13 || typed == 0) return true;
  if (typed != ascii && typed >= 0x20) {
    m_txtName->insert(QString(QChar(typed)));
    return true;
  }
  // A key the host left alone, or changed to a control character, goes on to the line edit as
  // typed.
  return false;
}

void ucFindBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void ucFindBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutChildren();
}

void ucFindBox::layoutChildren() {
  const QRect inner = contentsRect();
  // A box no wider than the name field's current left edge is left as it is.
  if (inner.width() <= m_txtName->x()) return;
  int left = 0;
  // With the code panel shown the name starts 50 twips to its right; without it the name field
  // fills the whole width.
  if (m_codeShow) {
    m_pnlCCode->setGeometry(inner.left(), inner.top(), m_pnlCCode->width(), inner.height());
    m_pnlCCode->show();
    left = m_pnlCCode->width() + TwipsToPx(50);
  } else {
    m_pnlCCode->hide();
  }
  m_txtName->setGeometry(inner.left() + left, inner.top(), qMax(0, inner.width() - left),
                         inner.height());
}
