#pragma once

#include "common/post_address.h"
#include "common/ui/forms.h"

class CommandButton;
class PostCodeLookup;
class QCheckBox;
class QLineEdit;

namespace sheet {
class SpreadGrid;
}

// The post-code window "우편번호 검색": the rows of a post-code lookup in a
// list, a search box to look again, and the choice of one row. It works on
// the caller's lookup, which keeps the choice (Post, Addr) after the window
// has closed.
class frmZipcode : public DialogBase {
  Q_OBJECT

 public:
  explicit frmZipcode(PostCodeLookup& lookup, QWidget* parent = nullptr);
  ~frmZipcode() override;

  // What the editors hand to GetPostAddr: the window shown modally over the
  // active window for the lookup's rows, with the typed word in its box.
  static PostWindowRunner runner(const QString& word);

  // The word the rows were found for; nothing is searched.
  void setSearchWord(const QString& word);
  // Searches for the box's word and lists the rows.
  void RefreshSheet();

  QLineEdit* searchBox() const { return m_txtInput; }
  sheet::SpreadGrid* grid() const { return m_spList; }
  QCheckBox* fastFindBox() const { return m_chkFastFind; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void designGrid();
  void showRows();
  void searchFromWindow();
  void chooseActiveRow();

  PostCodeLookup& m_lookup;
  QLineEdit* m_txtInput;
  QCheckBox* m_chkFastFind;
  CommandButton* m_btnSel;
  CommandButton* m_btnClose;
  sheet::SpreadGrid* m_spList;
};
