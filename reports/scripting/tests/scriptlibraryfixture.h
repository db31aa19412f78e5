#pragma once

#include "platform/script/script.h"
#include "reports/scripting/zdfrxlibrary.h"
#include "testsupport/officefixture.h"

#include <gtest/gtest.h>

// The office main window on its SQLite period database with the routine library made.
class ScriptLibraryTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        zd::CreateRoutineLibrary();
    }

    // Runs the text as a free-standing script with the library; false and the error text
    // when it does not compile or run.
    bool Run(zd::Script& script, const QString& text, QString* error = nullptr)
    {
        zd::InstallLibToScript(script, false);
        script.SetText(text);
        const bool ok = script.Execute();
        if (!ok && error)
            *error = script.WholeFileErrorText();
        return ok;
    }

    // The value of R after "R := expression".
    zd::ScriptValue Eval(const QString& expression)
    {
        zd::Script script;
        QString error;
        EXPECT_TRUE(Run(script, QStringLiteral("var R: Variant;\nbegin\n  R := %1;\nend.").arg(expression), &error))
            << error.toStdString();
        return script.GetVariable(QStringLiteral("R"));
    }
};
