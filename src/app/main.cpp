#include "app/SingleInstance.h"

#include "store/Texts.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(qrx::InstanceTitle);
    QApplication::setApplicationName(title);

    SingleInstance instance(title);
    if (!instance.isFirst()) {
        instance.notifyRunning();
        QMessageBox::warning(nullptr, title, QStringLiteral("Программа уже запущена"));
        return 0;
    }

    TForm1 form;
    QObject::connect(&instance, &SingleInstance::activationRequested, &form, [&form] {
        form.showNormal();
        form.raise();
        form.activateWindow();
    });
    form.FormCreate();
    form.show();
    return app.exec();
}
