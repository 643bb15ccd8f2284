#pragma once
// The texts Qt puts into its own file dialog (labels, buttons, tool tips, menus, column
// headers, its messages), in Chinese like the rest of the programs. Qt ships no translation
// we could rely on here, so the dialog's texts are given by a translator of our own, present
// while a file dialog is open.
#include <QTranslator>

class FileDialogTexts : public QTranslator {
public:
    // Installs itself on the application for its lifetime.
    FileDialogTexts();
    ~FileDialogTexts() override;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};
