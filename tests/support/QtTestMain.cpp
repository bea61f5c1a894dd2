// GoogleTest entry for tests that need a QApplication (widgets, queued calls between threads).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A temporary folder of this test program's own, for it and the programs it starts: the configurator's
    // claims on ports live there, and test programs run side by side must not see each other's claims when
    // a pseudo-terminal's name comes round again.
    // Open to every user as the shared one is (tests run parts of themselves as another user).
    QTemporaryDir temporary;
    if (temporary.isValid() && ::chmod(QFile::encodeName(temporary.path()).constData(), 01777) == 0)
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
