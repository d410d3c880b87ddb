#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/settings_table.h"

class CommandButton;
class QLabel;
class QWidget;

// The parts the options dialogs of the printed documents (transaction
// statement, tax invoice) share: the printer line and the supplier's seal.
// The dialog places the widgets; the parts wire them.

// "프린터: name" (Label2), "프린터선택(&P)" (btnPrnterSetup) and
// "여백설정(&M)" (btnMargin) for one kind of document, and "용지 견본 보기"
// (btnPaperSample), which opens the page for ordering pre-printed paper
// and is enabled only while its web address is set.
class PrinterChoice : public QObject {
  Q_OBJECT
 public:
  PrinterChoice(QWidget* parent, short kind);

  QLabel* label() const { return m_label; }
  CommandButton* printerButton() const { return m_printer; }
  CommandButton* marginButton() const { return m_margin; }
  CommandButton* sampleButton() const { return m_sample; }
  // The kind's printer, or the current one while none is chosen.
  void DispDestPrinter();

 private:
  QWidget* m_parent;
  short m_kind;
  QLabel* m_label;
  CommandButton* m_printer;
  CommandButton* m_margin;
  CommandButton* m_sample;
};

// "도장" (cmdSeal) picks the picture file kept under `setting`; the
// thumbnail (imgPic, "확대: 클릭") shows it and a click shows it full size
// (picSign) over the button; Delete there forgets the picture after a
// question, the file itself staying where it is. A stored file that has
// gone leaves the picture shown as it was. `store` writes the setting as
// the dialog writes its options.
class SealPicture : public QObject {
  Q_OBJECT
 public:
  SealPicture(QWidget* parent, Setting setting, std::function<void(Setting, const QString&)> store);

  CommandButton* button() const { return m_cmdSeal; }
  QLabel* thumbnail() const { return m_imgPic; }
  void DispSealPicture();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onSeal();
  void onDeleteSeal();

  Setting m_setting;
  std::function<void(Setting, const QString&)> m_store;
  CommandButton* m_cmdSeal;
  QLabel* m_imgPic;
  QLabel* m_picSign;
};
