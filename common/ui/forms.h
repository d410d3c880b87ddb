#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;
class QKeyEvent;
struct FormPreset;

// Every window of the program registers itself here under its design name
// (its objectName, "FrmSlip_sale", "frmOptions"), so that windows find each
// other by name and the main window can close them all.

// Registers a window for its whole life; called by FormBase/DialogBase.
void RegisterForm(QWidget* form);
// The loaded windows, oldest first.
QList<QWidget*> LoadedForms();
// The loaded window of that name, compared without regard to case; null when none.
QWidget* FindForm(const QString& name);
template <typename T>
T* FindForm(const QString& name) {
  return qobject_cast<T*>(FindForm(name));
}
bool IsFormLoaded(const QString& name);

// The main window's client area, where child windows are shown.
void SetMdiArea(QMdiArea* area);
QMdiArea* MdiArea();
// The active child window of the main window, or the active window.
QWidget* ActiveForm();

// Windows of later areas are created by name, so that the main window's menu
// needs no direct link to them; the program registers them at start.
using FormFactory = std::function<QWidget*()>;
void RegisterFormFactory(const QString& name, FormFactory factory);
void UnregisterFormFactory(const QString& name);
bool HasFormFactory(const QString& name);
// A new window of that name, or null when none is registered.
QWidget* CreateForm(const QString& name);
// The window of that name unloaded when it is loaded, and created afresh;
// null when an open one keeps its unsaved input (it is shown instead) or
// none can be created.
QWidget* ReopenForm(const QString& name);

// Shows a window modeless as a child of the main window; a minimised one is
// restored; it gets the focus.
void ShowChildForm(QWidget* form);
// Closes a window shown as a child of the main window through its frame, or
// the window itself; it may refuse (queryUnload).
void CloseChildForm(QWidget* form);
// Puts a child window's frame at the top of the main window's client area,
// centred (at its left when wider); a window outside it stays where it is.
void PlaceAtTopCentre(QWidget* form);
// Closes every loaded window whose name differs (any case) from `keepName`.
// A window with unsaved input decides itself whether it closes (it may ask
// or refuse); such a window stays.
void CloseAllForms(const QString& keepName);

// Shows a dialog modally and returns its result. Tests install a hook that
// drives the dialog instead of blocking in exec().
int ShowModal(QDialog* dialog);
using ModalHook = std::function<int(QDialog*)>;
void SetModalHook(ModalHook hook);

// Moves `form` next to `anchor` (codes: horizontal 0 left, 1 right, 2 centre;
// vertical 3 below, 4 above, 5 centre, 6 top; offsets in twips).
void PositionFormAt(QWidget* form, QWidget* anchor, int horizontal, int vertical, int xOffset = 0,
                    int yOffset = 0);
// Enter/Down move to the next field, Up to the previous one. True when handled.
bool KeyNavUpDown(QKeyEvent* event);
// Selects the whole text of the focused field.
void SelectAllText();
// True after the "필수입력" message when the field is empty ("0" counts as
// empty with zeroIsEmpty); the field then gets the focus.
bool CheckRequired(QWidget* control, const QString& label, bool zeroIsEmpty = false);

// Twips to pixels and back, at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPx(double twips) { return int(twips) / kTwipsPerPixel; }
constexpr int PxToTwips(int px) { return px * kTwipsPerPixel; }

// The base of the program's windows: named, registered, and asked before
// they close (queryUnload) so that typed data is never lost silently.
class FormBase : public QWidget {
  Q_OBJECT
 public:
  explicit FormBase(const QString& name, QWidget* parent = nullptr);

  // A window that serves both trade sides is told its side (0 purchase,
  // 1 sale) and, for some, a kind, right after it is created.
  virtual void InitForm(int busimode, int kind = 0) {
    Q_UNUSED(busimode);
    Q_UNUSED(kind);
  }
  // A caller number offered to the window (the sales slip takes it into its
  // customer finder when that has the focus). True when taken.
  virtual bool InputFromSeeID(const QString& number) {
    Q_UNUSED(number);
    return false;
  }
  // The customer, period and mode an opener hands the window
  // (form_preset.h). True when the window took it; a window with no use
  // for some part of it takes nothing and answers false, which its opener
  // reports as a fault of the program.
  virtual bool takePreset(const FormPreset& preset) {
    Q_UNUSED(preset);
    return false;
  }

 protected:
  // Return false to stay open (the window has asked the user or refuses).
  virtual bool queryUnload() { return true; }
  void closeEvent(QCloseEvent* event) override;
};

class DialogBase : public QDialog {
  Q_OBJECT
 public:
  explicit DialogBase(const QString& name, QWidget* parent = nullptr);

 protected:
  virtual bool queryUnload() { return true; }
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};
