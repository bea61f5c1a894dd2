#pragma once

// The text of a PDF as poppler's pdftotext reads it, with every run of white space (a wrapped line, a table
// cell's edge) made one space, for tests that check a report by what a reader would find in it.
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) did not run";
    EXPECT_EQ(0, p.exitCode()) << path.toStdString() << " is not a PDF pdftotext can read";
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
