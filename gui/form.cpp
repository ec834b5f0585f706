/*
 * Gives a form its window, its kept picture and its lifetime hooks. Drawing goes through the
 * canvas into picture_; the canvas's change hook then asks the window to repaint, and the paint
 * event copies the exposed rectangle back out of picture_. Key and resize events enter through
 * FormWidget and reach the form's virtual handlers by way of RunHandler. FormCreate runs after
 * construction and FormDestroy before deletion, so both see the whole derived object.
 */
#include "gui/form.h"

#include "gui/application.h"
#include "gui/control.h"

#include <QFont>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

// The window of a form: paints the kept picture and lets it grow with the
// client area.
class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm& form) : form_(form) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), form_.picture_, event->rect());
  }

  void keyPressEvent(QKeyEvent* event) override {
    bool handled = false;
    RunHandler([&] { handled = form_.FormKeyDown(event->key()); });
    if (!handled) QWidget::keyPressEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    // The picture grows before FormResize runs, so the handler can already draw on the new area.
    form_.GrowPicture(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
    RunHandler([&] { form_.FormResize(); });
  }

 private:
  TForm& form_;
};

namespace {
// A sizeable frame of 4 pixels on every side under a 19-pixel title bar.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;
}  // namespace

void FormDeleter::operator()(TForm* form) const {
  if (form == nullptr) return;
  form->DoDestroy();
  delete form;
}

// The window is built while the form is still under construction, so it may only store the
// reference. The first GrowPicture gives the canvas an image to draw on before any resize event
// arrives.
TForm::TForm() : widget_(std::make_unique<FormWidget>(*this)), canvas_(picture_) {
  canvas_.OnChange = [this] { widget_->update(); };
  GrowPicture(widget_->width(), widget_->height());
}

// The controls are members of the derived class and are gone by now; the
// window takes any remaining child widgets with it.
TForm::~TForm() = default;

void TForm::DoCreate() {
  RunHandler([this] { FormCreate(); });
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  // Set before the handler runs, so a nested call cannot run FormDestroy twice.
  destroyed_ = true;
  RunHandler([this] { FormDestroy(); });
}

QString TForm::Caption() const { return widget_->windowTitle(); }
void TForm::SetCaption(const QString& caption) { widget_->setWindowTitle(caption); }

int TForm::Left() const { return widget_->x(); }
int TForm::Top() const { return widget_->y(); }
void TForm::SetPosition(int left, int top) { widget_->move(left, top); }

int TForm::ClientWidth() const { return widget_->width(); }
int TForm::ClientHeight() const { return widget_->height(); }

void TForm::SetClientSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (borderStyle_ == TBorderStyle::Single)
    widget_->setFixedSize(width, height);
  else
    widget_->resize(width, height);
  // Qt delays the resize event of a hidden window until it is shown; growing here lets the form be
  // drawn on before that.
  GrowPicture(width, height);
}

// An outer size of 300 x 200 gives a client area of 292 x 173.
void TForm::SetOuterSize(int width, int height) { SetClientSize(width - kFrameWidth, height - kFrameHeight); }

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  const bool visible = widget_->isVisible();
  if (style == TBorderStyle::Single) {
    widget_->setFixedSize(widget_->size());
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  } else {
    // setFixedSize pinned both the minimum and the maximum, so both must be released before the
    // user can resize again.
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->setWindowFlags(Qt::Window);
  }
  if (visible)  // changing the flags hides a shown window
    widget_->show();
}

void TForm::SetFont(const QString& family, int pixelHeight) {
  QFont font = widget_->font();
  font.setFamily(family);
  if (pixelHeight > 0) font.setPixelSize(pixelHeight);
  widget_->setFont(font);
}

void TForm::Show() {
  // The order is read at each Show; a TabOrder changed later has no effect until the next one.
  ApplyTabOrder();
  widget_->show();
}

void TForm::Close() { widget_->close(); }

bool TForm::Visible() const { return widget_->isVisible(); }

QWidget* TForm::ClientWidget() const { return widget_.get(); }

void TForm::AddControl(TControl* control) { controls_.push_back(control); }

void TForm::RemoveControl(TControl* control) { std::erase(controls_, control); }

// Never shrinks: a 640 x 480 picture asked for 800 x 300 becomes 800 x 480, so what was drawn
// outside a smaller window is kept.
void TForm::GrowPicture(int width, int height) {
  width = std::max(width, picture_.width());
  height = std::max(height, picture_.height());
  if (width == picture_.width() && height == picture_.height()) return;
  QImage grown(width, height, QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  if (!picture_.isNull()) {
    QPainter painter(&grown);
    // Source mode copies the old pixels with their alpha instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_);
  }
  picture_ = std::move(grown);  // the canvas refers to picture_ itself, not its data
}

void TForm::ClearPicture() {
  picture_.fill(Qt::transparent);
  // The fill bypasses the canvas, so its change hook does not ask for this repaint.
  widget_->update();
}

// Orders 2, 0, -1, 1 give the chain 0, 1, 2. Equal orders keep their sequence in controls_, and
// the first control of the chain gets the focus.
void TForm::ApplyTabOrder() {
  std::vector<TControl*> ordered;
  for (TControl* control : controls_)
    if (control->TabOrder() >= 0 && control->Widget() != nullptr) ordered.push_back(control);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1]->Widget(), ordered[i]->Widget());
  if (!ordered.empty()) ordered.front()->Widget()->setFocus();
}
