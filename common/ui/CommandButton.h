#pragma once

#include <QBoxLayout>
#include <QColor>
#include <QPushButton>
#include <initializer_list>

// The push buttons of the windows: a caption with its access key, in the
// designed place and size, and where the design asks for it a text colour
// of its own (the red delete buttons), grey like any other while disabled. Buttons never take Enter
// as a default button by themselves: the windows decide what Enter does.
// The caption of every window's close button, "닫기 &C   ".
QString CloseCaption();

class CommandButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)

 public:
  explicit CommandButton(QWidget* parent = nullptr);
  // A button named `name` with `caption` at the designed place, in twips.
  CommandButton(const QString& name, const QString& caption, QWidget* parent, int left, int top,
                int width = 1125, int height = 375);

  QColor foreColor() const { return m_foreColor; }
  void setForeColor(const QColor& color);

 private:
  QColor m_foreColor;
};

// A command button of a window's strip, held at its size (375 twips high)
// by the strip's layout.
CommandButton* StripButton(const QString& name, const QString& caption, QWidget* parent,
                           int width = 1050);

// A button of a strip: its design name, its caption and the window's
// command it runs.
template <typename Form>
struct StripCommand {
  const char* name;
  const char* caption;
  void (Form::*action)();
};
// The strip buttons of `form` in `parent`, added to `row` in their order.
template <typename Form>
void AddStripButtons(QBoxLayout* row, QWidget* parent, Form* form,
                     std::initializer_list<StripCommand<Form>> commands) {
  for (const StripCommand<Form>& command : commands) {
    CommandButton* button =
        StripButton(QLatin1String(command.name), QString::fromUtf8(command.caption), parent);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, form, command.action);
  }
}
