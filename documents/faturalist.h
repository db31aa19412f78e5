#pragma once

#include "framework/forms/minilistform.h"
#include "framework/operations/islemeditor.h"

namespace zd {

struct GridColumn;
struct TFaturaListKind;

// The stored documents of one commercial operation (FFaturaTip) with their account, paid
// and remaining amounts. From the list the user adds, opens, cancels and prints a
// document, looks at or removes an invoice's closings and invoices a waybill.
class TfaturaListFrm : public TbaseMiniListForm, public TIslemEditor {
    Q_OBJECT
public:
    explicit TfaturaListFrm(QWidget* parent = nullptr);

    void SetIslemModul(int modul) override { SetModulID(modul); }
    void SetIslemListe(int kind) override { FFaturaTip = kind; }

    // The current row's document in its editor, read-only without the edit right.
    virtual void EditDocument();
    // The editor of the list's operation, owned by the main window; nullptr when it has none.
    virtual QWidget* CreateDocumentForm();
    virtual QString GetOuterSelectPrefix();
    virtual QString GetInnerSelectPrefix();

    QString GetDocumentCaption() const;
    QString GetDocumentFormClass() const;
    QString GetTableKey() const;
    bool CanCancelDocument() const;
    QString GetLayoutName() const override;

    // A grid column by its component name ("kodCol", "miniGridDBTableView1BELGENO").
    GridColumn& Column(const char* component);

    void NewRecord() override;
    void EditRecord() override;
    void ActionList1Update() override;

    void cmdBelgeEditExecute();
    void cmdBelgeSilExecute();
    void cmdPrintExecute();
    void kDetayClick();
    void kIptalClick();
    void ufFaturaKesBtnClick();

    int FFaturaTip = -1;
    QString FTBLHeader;

    QAction* cmdBelgeEdit;
    QAction* cmdBelgeSil;
    QAction* cmdkDetay;
    QAction* cmdkIptal;
    QAction* cmdFaturaKes;
    QAction* cmdPrint;
    // Actions of other document lists; none of these operations shows them.
    QList<QAction*> FOtherActions;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void BuildColumns();
    void BuildActions();
    void ApplyColumnVisibility();
    void ApplySummaries();
    void ApplyShowStates();
    void mainDSDataChange();
    int RowKartNo() const;
    // The closing number "Kapatma Detayı" and "Kapatma İptal" act on; -1: none.
    int KapatNo() const;

    const TFaturaListKind* FKind = nullptr;
};

// The list of the operation's documents under the module's rights, modally.
void OpenFaturaListForm(int modul, int islem);

}  // namespace zd
