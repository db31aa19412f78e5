#pragma once

#include "masterdata/sqlbase/cardeditdialog.h"

namespace zd {

class TcxDBLookupComboBox;
class TcxDBTextEdit;

// "Banka Kartı Detayları": one bank-account card. The currency list offers the local
// currency as KARTNO 0 before the defined currencies; the code must be filled and unique
// among the live cards other than this one.
class TBankaEditFrm : public TcardEditDialog {
    Q_OBJECT
public:
    explicit TBankaEditFrm(QWidget* parent = nullptr);
    ~TBankaEditFrm() override;

    void SetEditMode(bool editable) override;
    void LoadRecord() override;
    void SaveRecord() override;
    bool CheckRecord() override;
    bool SelectOldRecord(QVariant& keyValue) override;

    TQuery* dovizQ;
    TcxDBTextEdit* bankaKoduEdit;
    TcxDBTextEdit* kartNoEdit;
    TcxDBLookupComboBox* dovizCB;

protected:
    void FormShow() override;

private:
    void BuildHeader(QWidget* parent) override;
    void BuildPages() override;
};

// The bank card of the KARTNO (-1 a new one) in the edit mode; after OK the hosted bank
// list is refreshed and stands on a new card, or shows the edited one again. True on OK.
bool EditBankaKarti(int kartNo, TEditType editType);

}  // namespace zd
