#pragma once

#include "framework/forms/baseeditdialog.h"

#include <QList>

class QMenu;
class QTabWidget;
class QWidget;

namespace zd {

class TcxDBComboBox;
class TcxDBTextEdit;
class TcxDBLookupComboBox;

// One unit of a stock card, edited in the row its caller holds (FBirimExQ, with the
// caller's unit work table FBirimExTable beside it for the barcode operations). The row is
// left unposted: the caller writes it. The purchase prices follow module 26's rights.
class TBirimEditFrm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TBirimEditFrm(QWidget* parent = nullptr);
    ~TBirimEditFrm() override;

    TDataSet* FBirimExQ = nullptr;
    TDataSet* FDovizQ = nullptr;
    QString FBirimExTable;

    void SetEditMode(bool editable) override;
    void SetComponentEditMode(QObject* component, bool editable) override;
    void SaveRecord() override;
    void CreateEditTempTable() override;
    void OpenQueries() override;
    void OnBarkodMenu(int tag);

    QTabWidget* pages;
    QWidget* satisPage;
    QWidget* alisPage;
    TcxDBComboBox* birimAdiCB;
    TcxDBTextEdit* barkodEdit;
    QMenu* barkodMenu;

    static const QStringList& BirimAdlari();

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    TcxDBTextEdit* AddEdit(QWidget* page, int row, int column, const char* field, const char* caption);
    TcxDBLookupComboBox* AddCurrency(QWidget* page, int row, int column, const char* field);
    void Bind();
    void ApplyReadOnly();
    void mainDSDataChange();

    QList<QWidget*> FControls;        // every data-bound control
    QList<QWidget*> FAlisControls;    // read only without module 26's edit right
    QList<TcxDBLookupComboBox*> FCurrencies;
    std::function<void(TDataSet&, TField*)> FPreviousDataChange;
    bool FEditable = false;
    int FRights = 0;
};

}  // namespace zd
