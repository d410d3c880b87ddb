#pragma once

#include "common/ui/forms.h"

class QFrame;
namespace sheet {
class SpreadGrid;
}

// What every picker window is: a modal dialog of fixed size, a strip of
// search controls over a panel with the list, and the list holding the
// focus whenever the window shows or comes back to the front with rows in
// it, so that the arrows and Enter choose at once without a click.
class PickDialog : public DialogBase {
  Q_OBJECT

 protected:
  using DialogBase::DialogBase;

  // Fixes the client area (twips), lays `top` over `list` and keeps `grid`
  // as the list that takes the focus.
  void shapePicker(int clientWidth, int clientHeight, QFrame* top, QFrame* list,
                   sheet::SpreadGrid* grid);
  // The same for a picker that places its controls itself: the fixed
  // client area and the list that takes the focus.
  void shapePicker(int clientWidth, int clientHeight, sheet::SpreadGrid* grid);
  // The grid filling the list panel inside its margin.
  void fillListPanel();
  void focusGridWithRows();
  // Where the focus goes as the window shows or comes to the front: the
  // list, while it has rows.
  virtual void focusOnActivation();

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QFrame* m_list = nullptr;
  sheet::SpreadGrid* m_grid = nullptr;
};
