#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The printer bytes kept in tests/golden/<file>; with ZD_GOLDEN_OUT set the bytes received
// are written there under the same name, to be looked at and taken over.
inline void ExpectGolden(const QByteArray& received, const QString& file)
{
    if (const QByteArray out = qgetenv("ZD_GOLDEN_OUT"); !out.isEmpty()) {
        QFile actual(QString::fromLocal8Bit(out) + u'/' + file);
        EXPECT_TRUE(actual.open(QIODevice::WriteOnly) && actual.write(received) == received.size());
    }
    QFile golden(QStringLiteral(ZD_OUTPUT_GOLDEN_DIR "/") + file);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(received, golden.readAll()) << file.toStdString();
}
