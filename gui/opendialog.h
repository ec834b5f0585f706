#pragma once

#include <QString>
#include <functional>
#include <optional>

class TForm;

// The file-open dialog. Filter lists pairs of a description and a mask,
// all separated by '|', e.g. "Text|*.txt|All|*.*"; several masks of one
// pair are separated by ';'.
class TOpenDialog {
 public:
  explicit TOpenDialog(TForm* owner = nullptr) : owner_(owner) {}

  QString Filter;
  QString FileName;    // the file chosen by the last confirmed Execute
  QString InitialDir;  // empty: the dialog's own default
  QString Title;       // empty: the dialog's own default

  // Shows the dialog modally; true when the user confirmed a file.
  bool Execute();

  // What the dialog shows. Returns the chosen file or nothing on cancel.
  using Chooser = std::function<std::optional<QString>(const TOpenDialog& dialog)>;
  // Replaces the dialog for every TOpenDialog (tests answer it without a
  // window); an empty function restores the real dialog. Returns the
  // former chooser.
  static Chooser SetChooser(Chooser chooser);

  // Filter in Qt's form: "Text (*.txt);;All (*.*)".
  static QString QtFilter(const QString& filter);

 private:
  TForm* owner_;
};
