#pragma once

#include "framework/forms/minilistform.h"
#include "framework/operations/islemeditor.h"

namespace zd {

struct TFinansListKind;

// The stored vouchers of one kind (FListType, the operation number): a new one of the
// kind, "Belge Detayları" opening the row's voucher (double click, Enter) and "Belge İptal"
// cancelling it through the kind's routine. A user without back-dated rights neither opens
// nor cancels a voucher dated before today.
class TfinansmanListFrm : public TbaseMiniListForm, public TIslemEditor {
    Q_OBJECT
public:
    explicit TfinansmanListFrm(QWidget* parent = nullptr);

    void SetIslemModul(int modul) override { SetModulID(modul); }
    void SetIslemListe(int kind) override { FListType = kind; }

    QString GetKindCaption() const;
    QString GetEditFormClass() const;
    // The row may be opened or cancelled; else the rights error is shown.
    bool CanOpenDated();
    // "Belge Detayları": the row's voucher in its editor, the list read again when it was saved.
    void OnDBView();

    void NewRecord() override;
    void EditRecord() override { OnDBView(); }
    void ViewRecord() override { OnDBView(); }
    void DeleteRecord() override;
    bool DeleteRecordData(const QVariant& keyValue) override;
    void AfterDeleteRecord(const QVariant& keyValue) override;
    void ActionList1Update() override;
    QString GetLayoutName() const override;

    int FListType = 1;

protected:
    void FormShow() override;

private:
    const TFinansListKind* Kind() const;
};

}  // namespace zd
