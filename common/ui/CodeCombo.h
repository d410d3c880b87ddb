#pragma once

#include <QComboBox>
#include <QVariant>

struct LookupList;

// The drop-down list whose entries each carry a code (the design's `hcmb`
// combos and the search strips' field combos): entries are chosen and read
// by code. Enter and Right move to the next control and Left to the
// previous one (KeyNav); with DropOnFocus the list drops down when the
// keyboard brings the focus.
class CodeCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool KeyNav READ keyNav WRITE setKeyNav)
  Q_PROPERTY(bool DropOnFocus READ dropOnFocus WRITE setDropOnFocus)
  Q_PROPERTY(int ListCount READ ListCount)

 public:
  explicit CodeCombo(QWidget* parent = nullptr);
  CodeCombo(const QString& name, QWidget* parent);

  // An entry and its code (kept as the entry's item datum, where
  // GetCmbItemData and FindCmbItemData read it); an invalid code for an
  // entry without one ("전체").
  void addCodeItem(const QString& text, const QVariant& code = QVariant());
  // Empties the combo and shows a filler's entries and selection.
  void fill(const LookupList& list);

  int ListCount() const { return count(); }
  // The code of the selected entry; invalid when none is selected or the
  // entry has no code.
  QVariant code() const;
  QVariant itemCode(int index) const;
  // Selects the first entry with that code and returns its index; -1 and
  // the selection unchanged when no entry has it.
  int selectCode(const QVariant& code);
  // The dropped list's width and its height down from the combo's top, in twips.
  void SetListSize(int widthTwips, int heightTwips);

  bool keyNav() const { return m_keyNav; }
  void setKeyNav(bool on) { m_keyNav = on; }
  bool dropOnFocus() const { return m_dropOnFocus; }
  void setDropOnFocus(bool on) { m_dropOnFocus = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool m_keyNav = true;
  bool m_dropOnFocus = false;
};
