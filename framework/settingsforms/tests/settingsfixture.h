#pragma once

#include "framework/core/appservices.h"
#include "framework/mainwindow/basemain.h"
#include "schema/views/tests/perioddbfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QCheckBox>
#include <memory>

// The office main window on the period database "KRD2025" of the program folder, with the
// two option boxes the options dialog keeps in step.
class SettingsMain : public zd::TBaseMainForm {
    Q_OBJECT
public:
    SettingsMain();
    void FormCreate() override;
    QString GetOptionsFileName() override;
    bool IsLogEnabled() override { return false; }

    QCheckBox* cbAskForQuit;
    QCheckBox* cbHizliMenuVisible;
};

class SettingsFormsTest : public PeriodDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString IniFileName() const { return pathInProgramFolder(QStringLiteral("Zandrel.Dat")); }
    void WriteOption(const QString& section, const QString& key, const QString& value);
    QString Option(const QString& section, const QString& key) const;
    QStringList Remarks() const;

    ScriptedPresenter presenter;
    std::unique_ptr<SettingsMain> main;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    zd::AppServices m_saved;
};
