#pragma once

#include "gui/canvas.h"

#include <QImage>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TControl;
class TForm;
class FormWidget;

enum class TBorderStyle {
  Sizeable,  // the user may resize and maximise the window
  Single,    // fixed size; only the minimise and close buttons
};

// Destroys a form the way it was created: FormDestroy first, while the
// derived object is still whole, then the object.
struct FormDeleter {
  void operator()(TForm* form) const;
};

template <class F>
using FormPtr = std::unique_ptr<F, FormDeleter>;

// A top-level window. A derived class creates its controls as members, sets
// the layout in its constructor and does its start-up work in FormCreate,
// which runs once the object is complete. Its drawing surface keeps what was
// drawn in an image that the window paints whenever it needs to, so a
// covered, minimised or resized window shows its last picture again.
class TForm {
 public:
  TForm();
  virtual ~TForm();

  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Constructs a form and runs its FormCreate. An exception escaping
  // FormCreate is shown by the application's error display and the form is
  // returned all the same.
  template <class F, class... Args>
  static FormPtr<F> Create(Args&&... args) {
    FormPtr<F> form(new F(std::forward<Args>(args)...));
    static_cast<TForm*>(form.get())->DoCreate();
    return form;
  }

  QString Caption() const;
  void SetCaption(const QString& caption);

  // Place of the window's outer top-left corner on the screen.
  int Left() const;
  int Top() const;
  void SetPosition(int left, int top);

  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  // Outer size, frame included; the client area gets what a usual
  // sizeable frame leaves of it.
  void SetOuterSize(int width, int height);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  // Font of the form, inherited by its controls; height in pixels.
  void SetFont(const QString& family, int pixelHeight);

  TCanvas& Canvas() { return canvas_; }
  // Everything drawn on Canvas so far, at client coordinates. Pixels never
  // drawn are transparent and show the form's background.
  const QImage& Picture() const { return picture_; }
  // Forgets everything drawn: the background shows again.
  void ClearPicture();

  void Show();
  void Close();
  bool Visible() const;

  // The window itself; controls are its children.
  QWidget* ClientWidget() const;

  const std::vector<TControl*>& Controls() const { return controls_; }

 protected:
  virtual void FormCreate() {}
  virtual void FormDestroy() {}
  // The client area changed size (the picture has grown to hold it).
  virtual void FormResize() {}
  // A key (a Qt::Key value) pressed in the window that the control with
  // the focus left alone; true when handled.
  virtual bool FormKeyDown(int key) {
    (void)key;
    return false;
  }

 private:
  friend class TControl;
  friend class FormWidget;
  friend struct FormDeleter;

  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  void DoCreate();
  void DoDestroy();
  void GrowPicture(int width, int height);
  void ApplyTabOrder();

  std::unique_ptr<FormWidget> widget_;
  QImage picture_;
  TCanvas canvas_;
  std::vector<TControl*> controls_;
  TBorderStyle borderStyle_ = TBorderStyle::Sizeable;
  bool destroyed_ = false;
};
