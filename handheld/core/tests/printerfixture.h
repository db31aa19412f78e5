#pragma once

#include "testsupport/datafilefixture.h"

#include "handheld/core/sleeper.h"
#include "platform/text/inifile.h"
#include "testsupport/ptyprinter.h"

#include <QList>

// A data file, a printer on a pseudo-terminal and the pauses recorded instead of slept.
class PrinterFixture : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        zd::SetHandheldSleeper([this](int milliseconds) { pauses.append(milliseconds); });
    }
    void TearDown() override
    {
        zd::SetHandheldSleeper({});
        DataFileFixture::TearDown();
    }

    // Names the pseudo-terminal as the port in the device configuration.
    void MapPort(const QString& name, const QString& fileName = QStringLiteral("Lumak.ini"))
    {
        ASSERT_TRUE(zd::IniFile(pathInProgramFolder(fileName)).WriteString(QStringLiteral("Portlar"), name, pty.SlavePath()));
    }

    QByteArray Received() { return pty.BytesWhenQuiet(); }

    PtyPrinter pty;
    QList<int> pauses;
};
