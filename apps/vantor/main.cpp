// Vantor: the module configuration tool starts directly with its main window.
#include <QApplication>

#include "moduletool/vantor_osc.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    auto* osc = new vantor::OSC;
    osc->setAttribute(Qt::WA_DeleteOnClose);
    osc->show();
    return app.exec();
}
