#pragma once

#include "admin/shell/adminmain.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "schema/views/tests/perioddbfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <memory>

// The administration program's main window with its data module's connection on the
// SQLite period database "DONEM" of the program folder (every table, view and function),
// as the companies window leaves it for a period tool; messages go to the scripted
// presenter.
class PeriodToolTest : public PeriodDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data module's connection, the one the tools work on.
    zd::Connection& Period();
    // A window of the class owned by the main window, shown without a modal loop.
    template <class Form>
    std::unique_ptr<Form> Open()
    {
        auto form = std::make_unique<Form>(main.get());
        form->show();
        return form;
    }
    // Makes every later statement that changes the table fail with the message.
    void FailWritesTo(const QString& table, const QString& message);

    ScriptedPresenter presenter;
    std::unique_ptr<zd::TmainForm> main;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    std::unique_ptr<zd::TAppOptions> m_options;
    zd::TActiveUser m_user;
    zd::AppServices m_saved;
};
