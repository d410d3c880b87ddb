#pragma once

#include <QString>
#include <array>
#include <functional>

#include "common/ui/forms.h"

class CommandButton;
class QFrame;
class QKeySequence;

namespace sheet {
class SpreadGrid;
}

// The frame of the program's grid windows: the master-data lists, the cash
// book, the samples, the catalogue, the rate windows and every report. A
// child window of the main window made of a top strip (pnlTop), the list
// panel (pnlList) that holds the grid spList, and where the window has one
// a bottom panel (pnlBottom): a second strip under the top strip, or a
// panel docked at the bottom (an info strip, a totals grid). The window
// builds what its strips hold; the frame places the panels, keeps the
// window at least 4500 twips either way, puts it at the top of the main
// window's client area, centred, on its first showing (unless its layout
// file places it), runs the window's first listing once it stands, and
// gives the focus on to where the window wants it.
//
// The layout file (FormIni/<name>.ini) of a window that keeps it: the
// place, size and column widths are restored when the window is designed
// (restoreLayout); a column width is written the moment the user changes
// it; the place and size only at closing, and only when the window was
// moved or resized since it opened. The right mouse button on the grid
// opens the grid menu. Print and export hand spList to the grid print and
// to the spreadsheet export.
class GridWindow : public FormBase {
  Q_OBJECT

 public:
  enum class Bottom { None, UnderTop, Docked };
  enum class Layout {
    Kept,      // restored, widths written at once, place written after a move
    Restored,  // restored at load, never written
    None,      // no layout file
  };
  struct Print {
    QString title{};      // empty: the window's caption when it prints
    bool company = true;  // the business place's name as the company line
    int orientation = 1;  // 1 portrait, 2 landscape
    // Inches, in the order the print call takes them: top, bottom, left, right.
    std::array<double, 4> margins{0.5, 0.5, 0.5, 0.5};
  };
  struct Frame {
    QString name{};
    QString caption{};
    int widthTwips = 15300;
    int heightTwips = 9195;
    int topTwips = 480;
    Bottom bottom = Bottom::None;
    int bottomTwips = 480;
    int gapTwips = 0;  // between neighbouring panels
    Layout layout = Layout::Kept;
    bool gridMenu = true;  // the right button on spList opens the grid menu
    Print print{};
  };

  GridWindow(Frame frame, QWidget* parent);

  // Null until addListGrid (a window that fills pnlList itself has none).
  sheet::SpreadGrid* spList() const { return m_spList; }
  QFrame* pnlTop() const { return m_pnlTop; }
  QFrame* pnlBottom() const { return m_pnlBottom; }  // null without one
  QFrame* pnlList() const { return m_pnlList; }
  CommandButton* button(const QString& name) const;

  void PrintList();    // btnPrint
  void ExportList();   // btnExcel
  void closeWindow();  // btnClose

 protected:
  // The grid spList in pnlList, with the grid menu and the widths the
  // frame keeps. Made where the window's tab order wants it: after the
  // fields of its strips, before their buttons.
  sheet::SpreadGrid* addListGrid();
  // Once the window's grids are designed: their widths and the window's
  // place from the layout file, as the frame keeps it.
  void restoreLayout();
  // A key that acts wherever the focus is inside the window.
  void addKey(const QKeySequence& key, std::function<void()> action);
  // Places what pnlList (and a docked pnlBottom) holds; by default spList
  // fills pnlList inside an equal margin.
  virtual void layoutList();
  virtual QString printSubtitle() const { return QString(); }
  // The title on paper: Print::title, or else the caption.
  virtual QString printTitle() const;
  // Runs once, when the window first stands: its first listing.
  virtual void firstShown() {}
  // Where the focus goes when the window itself gets it: the grid by default.
  virtual void focusWindow();
  bool opened() const { return m_opened; }
  const Frame& frame() const { return m_frame; }

  bool queryUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  Frame m_frame;
  bool m_opened = false;
  QFrame* m_pnlTop;
  QFrame* m_pnlBottom = nullptr;
  QFrame* m_pnlList;
  sheet::SpreadGrid* m_spList = nullptr;
};
