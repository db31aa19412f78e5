#pragma once

#include "framework/core/appservices.h"
#include "framework/mainwindow/basemain.h"
#include "framework/operations/islemeditor.h"
#include "schema/views/tests/perioddbfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QDialog>
#include <functional>
#include <memory>

class QDialog;

namespace zd {
class TselectForm;
}

// The office main window on the period database "DONEM" of the program folder, with
// every table, view and function.
class OperationsMain : public zd::TBaseMainForm {
    Q_OBJECT
public:
    void FormCreate() override;
    QString GetOptionsFileName() override;
    bool IsLogEnabled() override { return false; }
};

// What a window opened by an operation was given.
struct OpenedWindow {
    QString className;
    QWidget* owner = nullptr;
    int modul = -2;
    zd::TSelectCari cari;
    int belge = -2;
    zd::TSelectBanka banka;
    int liste = -2;
};

// A window of any registered class name that keeps what it was given and closes with OK.
class FakeIslemWindow : public QDialog, public zd::TIslemEditor {
public:
    FakeIslemWindow(const QString& className, QWidget* owner);
    ~FakeIslemWindow() override;
    void SetIslemModul(int modul) override { m_opened.modul = modul; }
    void SetIslemCari(const zd::TSelectCari& cari) override { m_opened.cari = cari; }
    void SetIslemBelge(int belgeId) override { m_opened.belge = belgeId; }
    void SetIslemBanka(const zd::TSelectBanka& banka) override { m_opened.banka = banka; }
    void SetIslemListe(int kind) override { m_opened.liste = kind; }

    static QList<OpenedWindow>& Opened();

private:
    OpenedWindow m_opened;
};

class OperationsTest : public PeriodDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteOption(const QString& section, const QString& key, const QString& value);
    void Exec(const QString& sql) { connection.Execute(sql); }
    // The picker answers through the handler once it has been shown.
    void OnPicker(std::function<int(zd::TselectForm&)> handler);
    void RegisterFakeWindow(const QString& className);
    QStringList Remarks() const;
    int TempTableCount();

    ScriptedPresenter presenter;
    std::unique_ptr<OperationsMain> main;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    zd::AppServices m_saved;
};
