#include "Application.h"
#include "DesignLoader.h"
#include "TDemoForm.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char *argv[])
{
    ChooseWindowSystem(argc, argv);
    QApplication app(argc, argv);
    try {
        TDemoForm form;
        form.Show();
        return app.exec();
    } catch (const EDesignError &error) {
        std::fprintf(stderr, "DemoBoard: %s\n", qPrintable(error.message()));
        QMessageBox::critical(nullptr, QStringLiteral("Setup"), error.message());
        return 2;
    }
}
