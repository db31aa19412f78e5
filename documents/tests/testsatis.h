#pragma once

#include "documents/faturabaseform.h"
#include "documents/hareketsql.h"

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
