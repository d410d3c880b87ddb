#pragma once

#include <QLineEdit>

// The input-method modes of the input controls, numbered as the window
// designs store them: 0 leaves the input method alone.
enum ImeMode {
  ImeNoControl = 0,
  ImeOn = 1,
  ImeOff = 2,
  ImeDisable = 3,
  ImeAlphaFull = 7,
  ImeAlpha = 8,
  ImeHangulFull = 9,
  ImeHangul = 10,
};
// Asks the input method of one control for Hangul or for Latin letters, or
// switches it off (password fields); other modes change nothing.
void ApplyImeMode(QWidget* control, int mode);

// The single-line text field of the editors and search strips (the design's
// `ht` fields). What the designs ask of it:
//  - AcceptType 1 takes a number (Decimals places, optional thousands
//    separators kept while typing, a minus only with AllowNegative) and shows
//    "0" when left empty; AcceptType 3 takes telephone characters;
//  - a length limit in bytes of code page 949 (MaxBytes, a Hangul syllable
//    counting 2), upper-case forcing, an input-method mode;
//  - the whole text is selected when the field is entered; Enter and Down
//    move to the next control and Up to the previous one (KeyNav);
//  - the events of a control array: KeyPress, Change and Validate carry the
//    field's Index.
class TextField : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(int Index READ index WRITE setIndex)
  Q_PROPERTY(int AcceptType READ acceptType WRITE setAcceptType)
  Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(bool ThousandSep READ thousandSep WRITE setThousandSep)
  Q_PROPERTY(bool AllowNegative READ allowNegative WRITE setAllowNegative)
  Q_PROPERTY(int MaxBytes READ maxBytes WRITE setMaxBytes)
  Q_PROPERTY(int TypedMaxLength READ typedMaxLength WRITE setTypedMaxLength)
  Q_PROPERTY(bool UpperCase READ upperCase WRITE setUpperCase)
  Q_PROPERTY(int IMEMode READ imeMode WRITE setImeMode)
  Q_PROPERTY(bool KeyNav READ keyNav WRITE setKeyNav)
  Q_PROPERTY(bool SelectOnFocus READ selectOnFocus WRITE setSelectOnFocus)
  Q_PROPERTY(bool Changed READ changed WRITE setChanged)

 public:
  enum Accept { AcceptText = 0, AcceptNumber = 1, AcceptTel = 3 };

  explicit TextField(QWidget* parent = nullptr);
  TextField(const QString& name, QWidget* parent);

  int index() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  int acceptType() const { return m_accept; }
  void setAcceptType(int type);
  int decimals() const { return m_decimals; }
  void setDecimals(int decimals);
  bool thousandSep() const { return m_thousandSep; }
  void setThousandSep(bool on);
  bool allowNegative() const { return m_negative; }
  void setAllowNegative(bool on);
  // 0: no limit.
  int maxBytes() const { return m_maxBytes; }
  void setMaxBytes(int bytes);
  // A limit in characters on what the user types or pastes; a text the
  // program sets is never cut (a number the program gives, such as an
  // automatic code, may be longer than the user may type). 0: no limit.
  int typedMaxLength() const { return m_typedMax; }
  void setTypedMaxLength(int length) { m_typedMax = qMax(0, length); }
  bool upperCase() const { return m_upper; }
  void setUpperCase(bool on);
  int imeMode() const { return m_ime; }
  void setImeMode(int mode);
  bool keyNav() const { return m_keyNav; }
  void setKeyNav(bool on) { m_keyNav = on; }
  bool selectOnFocus() const { return m_selectOnFocus; }
  void setSelectOnFocus(bool on) { m_selectOnFocus = on; }
  // The text was changed by the user since the field last took the focus.
  bool changed() const { return m_changed; }
  void setChanged(bool changed) { m_changed = changed; }

  // The number the field shows, separators ignored (0 when empty).
  double value() const;
  // Shows the number with the field's decimals and separators.
  void setValue(double value);
  // "0" in a number field, the empty text in any other.
  void clearField();

 signals:
  // A typed character (Enter 13, Backspace 8, Escape 27). A handler may
  // change it, or set it to 0 to cancel it; Enter cancelled does not move on.
  void KeyPress(int index, int& keyAscii);
  // Every change of the text, typed or set.
  void Change(int index);
  // The focus is leaving the field; cancel keeps it there.
  void Validate(int index, bool& cancel);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class Rules;
  void updateRules();

  Rules* m_rules;
  int m_index = 0;
  int m_accept = AcceptText;
  int m_decimals = 0;
  bool m_thousandSep = false;
  bool m_negative = false;
  int m_maxBytes = 0;
  int m_typedMax = 0;
  int m_lengthBefore = 0;  // of the text before the edit being validated
  bool m_upper = false;
  int m_ime = ImeNoControl;
  bool m_keyNav = true;
  bool m_selectOnFocus = true;
  bool m_changed = false;
};
