#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/file_dialog_texts.h"
#include "platform/message_boxes.h"

namespace {

FileDialogs::Script& script() {
    static FileDialogs::Script s;
    return s;
}

// The common dialog asks before a file is replaced; ours asks in Chinese, through the
// message boxes a test can answer.
bool replaceConfirmed(QWidget* parent, const QString& file) {
    const MessageBoxRequest question{
        QMessageBox::Warning, QStringLiteral("确认另存为"),
        QFileInfo(file).fileName() + QStringLiteral(" 已存在。\n要替换它吗？"),
        QMessageBox::Yes | QMessageBox::No};
    return MessageBoxes::show(parent, question) == QMessageBox::Yes;
}

QString run(QWidget* parent, FileDialogRequest request, bool save) {
    request.save = save;
    if (script()) return script()(request);
    const FileDialogTexts chinese;  // before the dialog exists: it takes its texts when made
    QFileDialog dialog(parent, request.title, request.initialDir,
                       FileDialogs::qtFilter(request.filter));
    // Qt's own dialog on every desktop, so it speaks the programs' language.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return {};
        // "No" to replacing goes back to the dialog, as the common dialog does.
        if (!save || !QFileInfo::exists(files.front()) || replaceConfirmed(parent, files.front()))
            return files.front();
    }
    return {};
}

}  // namespace

namespace FileDialogs {

QString getOpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, false);
}

QString getSaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return run(parent, request, true);
}

void setScript(Script s) {
    script() = std::move(s);
}

QString qtFilter(const QString& filter) {
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // A description that shows its patterns already ("Log CSV Files (*.csv)") is not
        // given them a second time.
        const QString shown = u'(' + patterns.join(u' ') + u')';
        const QString shownToo = u'(' + patterns.join(u';') + u')';
        if (description.endsWith(shown))
            description.chop(shown.size());
        else if (description.endsWith(shownToo))
            description.chop(shownToo.size());
        // "*.*" is every file to the common dialog; Qt's "*.*" wants a dot in the name.
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        patterns.removeDuplicates();
        out << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns.join(u' '));
    }
    // A trailing description without patterns matches everything.
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty())
        out << QStringLiteral("%1 (*)").arg(parts.back().trimmed());
    return out.join(QStringLiteral(";;"));
}

}  // namespace FileDialogs
