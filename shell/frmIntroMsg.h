#pragma once

#include "common/ui/forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The start notice shown after login, until the user ticks it away
// ("Config"/"NoMsg").
class frmIntroMsg : public DialogBase {
  Q_OBJECT
 public:
  explicit frmIntroMsg(QWidget* parent = nullptr);

 private:
  QLabel* m_picture = nullptr;
  QCheckBox* m_check = nullptr;
  QPushButton* m_close = nullptr;
};
