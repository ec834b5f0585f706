/*
 * Asks for a file to open, through the replaceable chooser if one is set and otherwise through
 * Qt's dialog. Execute changes FileName only when a file was chosen, so a cancel keeps the former
 * one.
 */
#include "gui/opendialog.h"

#include "gui/form.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace {
TOpenDialog::Chooser& chooser() {
  // Built on first use and shared by every dialog in the process.
  static TOpenDialog::Chooser current;
  return current;
}

std::optional<QString> showFileDialog(const TOpenDialog& dialog, QWidget* parent) {
  const QString name =
      QFileDialog::getOpenFileName(parent, dialog.Title, dialog.InitialDir, TOpenDialog::QtFilter(dialog.Filter));
  if (name.isEmpty()) return std::nullopt;
  return name;
}
}  // namespace

bool TOpenDialog::Execute() {
  const std::optional<QString> chosen =
      chooser() ? chooser()(*this) : showFileDialog(*this, owner_ != nullptr ? owner_->ClientWidget() : nullptr);
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

TOpenDialog::Chooser TOpenDialog::SetChooser(Chooser next) { return std::exchange(chooser(), std::move(next)); }

// "Text|*.txt;*.log|All" becomes "Text (*.txt *.log);;All (*)". A trailing '|' leaves an empty
// last description and so adds the entry "* (*)".
QString TOpenDialog::QtFilter(const QString& filter) {
  if (filter.isEmpty()) return {};
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    // A description without its mask lists every file.
    QString masks = i + 1 < parts.size() ? parts[i + 1].trimmed() : QStringLiteral("*");
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (masks.trimmed().isEmpty()) masks = QStringLiteral("*");
    entries << (description.isEmpty() ? masks : description) + QStringLiteral(" (") + masks.simplified() +
                   QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}
