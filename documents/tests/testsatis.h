#pragma once

#include "documents/faturabaseform.h"
#include "documents/hareketsql.h"
#include "platform/db/query.h"

// A sales invoice over the line-item base; storing is left to the document forms, so the
// save here only has to get past the validation.
class TtestSatisBase : public zd::TFaturaBaseForm {
public:
    explicit TtestSatisBase(QWidget* parent) : TFaturaBaseForm(parent)
    {
        FFaturaType = zd::ftSatis;
        FMainTableName = zd::FaturaHeaderTable(zd::ftSatis);
        FDetayTableName = zd::FaturaLineTable(zd::ftSatis);
    }
    int GetModulNo() override { return 12; }
    void InsertDocument() override { ++inserted; }
    void UpdateDocument() override {}
    void LoadDocument() override {}
    void RecalculateTotals() override {}
    void ReverseDocument() override {}
    void PostDocument() override {}
    bool IsUsedInClosing() override { return false; }

    using TFaturaBaseForm::Detay;

    int inserted = 0;
};

// One line of stock 1 in its piece unit, posted into the document's current line.
inline void EnterStokLine(zd::TFaturaBaseForm& form, double miktar, double fiyat)
{
    if (form.detayQ->State() == zd::dsBrowse)
        form.detayQ->Edit();
    const auto set = [&](const char* name, const QVariant& value) { form.detayQ->FieldByName(QLatin1String(name)).SetValue(value); };
    set("STOKID", 1);
    set("STOKKODU", "S001");
    set("BIRIMID", 1);
    set("CARPAN", 1.0);
    set("MIKTARI", miktar);
    set("FIYATI", fiyat);
    form.detayQ->Post();
}
