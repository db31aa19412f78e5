/*
 * Gives the document editor base a small concrete window that tests can steer. LoadDocument copies
 * a stored invoice into the work tables, AddLine and the base's editing change the lines there,
 * and InsertDocument or UpdateDocument writes the header and then the lines back. The EDITSTATUS
 * of each line links these steps, as it decides what WriteLines does with it. Public fields supply
 * the answers and line values the base asks for and count the calls it makes.
 */
#pragma once

#include "documents/hareketform.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <memory>

// A document window over the sales-invoice tables, writing header and lines with the
// table builder, so that the editor base is exercised before the real invoice exists.
class TtestFaturaForm : public zd::ThareketForm {
public:
    explicit TtestFaturaForm(QWidget* parent) : ThareketForm(parent)
    {
        setObjectName(QStringLiteral("TtestFaturaForm"));
        // These are the stored tables. The work tables have their own names, which BaslikTableName
        // and DetayTableName return.
        FMainTableName = QStringLiteral("TBLSATFATBASLIK");
        FDetayTableName = QStringLiteral("TBLSATFATHAREKET");
        for (const char* field : {"SIRANO", "MIKTARI", "FIYATI", "KUR", "TUTAR", "EDITSTATUS"})
            belgeGrid->AddColumn(QLatin1String(field), QLatin1String(field));
    }

    int GetModulNo() override { return 12; }
    int GetIslemTipi() override { return islemTipi; }
    // Returns the same amount whatever the flag says.
    double GetExtraAmount(bool) override { return extra; }
    bool IsConverted() override { return converted; }
    // An invoice counts as used as soon as one row in TBLFATURAKAPAT names it.
    bool IsUsedInClosing() override
    {
        return GetDataMod()->GetDBValue(QStringLiteral("Select COUNT(*) From TBLFATURAKAPAT Where BELGENO = ") +
                                        QString::number(FBelgeID)).toInt() > 0;
    }

    void AddDetayFields() override
    {
        // LoadDocument computes this amount from quantity and price instead of copying it.
        Table()->FieldList().AddField(QStringLiteral("TUTAR"), zd::ftFloat, zd::fkData, 0, 4, QString(), false, false);
    }

    // The next line: quantity, price and rate (a null rate leaves KUR empty).
    void AddLine() override
    {
        detayQ->Append();
        detayQ->FieldByName(QStringLiteral("SIRANO")).SetValue(++lastSiraNo);
        detayQ->FieldByName(QStringLiteral("STOKID")).SetValue(1);
        detayQ->FieldByName(QStringLiteral("MIKTARI")).SetValue(nextMiktar);
        detayQ->FieldByName(QStringLiteral("FIYATI")).SetValue(nextFiyat);
        detayQ->FieldByName(QStringLiteral("KUR")).SetValue(nextKur);
        detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(nextMiktar * nextFiyat);
        detayQ->FieldByName(QStringLiteral("TLTUTARI")).SetValue(nextMiktar * nextFiyat);
        // Marks the line for an insert in WriteLines. Without it a new line would not reach the
        // stored table.
        detayQ->FieldByName(QStringLiteral("EDITSTATUS")).SetValue(int(esAdded));
        detayQ->Post();
        CalculateCurrencyAmounts();
    }

    void LoadDocument() override
    {
        const QString id = QString::number(FBelgeID);
        // The same list names the target columns and the selected ones, which keeps both in the
        // same order.
        const QString header = QStringLiteral("ID, KARTNO, CARIID, BELGENO, TARIH, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, "
                                              "OZELKOD1, ACIKLAMA, PERSONELID, DELETED, KAYITTARIHI");
        ExecSQL(QStringLiteral("Insert Into ") + BaslikTableName() + u'(' + header + QStringLiteral(") Select ") + header +
                QStringLiteral(" From TBLSATFATBASLIK Where KARTNO = ") + id);
        const QString lines = QStringLiteral("ID, FATURAID, STOKID, MIKTARI, FIYATI, KUR, SIRANO, DOVIZID");
        // The amounts are computed on loading: 3 pieces at 10 with a rate of 30 give TUTAR 30 and
        // TLTUTARI 900. The state 0 is set for lines that come from the database.
        ExecSQL(QStringLiteral("Insert Into ") + DetayTableName() + u'(' + lines +
                QStringLiteral(", TUTAR, TLTUTARI, EDITSTATUS) Select ") + lines +
                QStringLiteral(", MIKTARI * FIYATI, MIKTARI * FIYATI * KUR, 0 From TBLSATFATHAREKET Where FATURAID = ") + id);
        // The count is used as the last line number, so the next line gets count + 1. This fits as
        // long as the stored numbers run from 1 without gaps.
        lastSiraNo = GetDataMod()->GetDBValue(QStringLiteral("Select COUNT(*) From ") + DetayTableName()).toInt();
    }

    void InsertDocument() override
    {
        baslikQ->Edit();
        // The number has to be in the header before the builder reads it, because the statement is
        // made from the current values of baslikQ.
        baslikQ->FieldByName(QStringLiteral("KARTNO")).SetValue(FIslemNo);
        baslikQ->Post();
        auto builder = StoredBuilder(FMainTableName);
        builder->InsertSQL(*baslikQ);
        Write(builder->Text());
        WriteLines();
    }

    void UpdateDocument() override
    {
        auto builder = StoredBuilder(FMainTableName);
        builder->UpdateSQL(*baslikQ, QStringLiteral("KARTNO = ") + QString::number(FIslemNo));
        Write(builder->Text());
        WriteLines();
    }

    // The delete hooks only count their calls, so a test can tell which of the two ways the base
    // took.
    void DoDeleteNewLine() override { ++deletedNew; }
    void DoDeleteStoredLine() override { ++deletedStored; }
    void RecalculateTotals() override { CalculateCurrencyAmounts(); }
    // Reversing and posting do nothing, so saving touches no accounts or stock here.
    void ReverseDocument() override {}
    void PostDocument() override {}
    void DoDetayDataChange(zd::TDataSet&, zd::TField*) override { ++lineChanges; }

    using ThareketForm::Baslik;

    int islemTipi = -1;
    bool converted = false;
    double extra = 0;
    double nextMiktar = 1;
    double nextFiyat = 10;
    // A QVariant, so that a test can set it to null and get a line with an empty rate.
    QVariant nextKur = 1.0;
    int lastSiraNo = 0;
    int deletedNew = 0;
    int deletedStored = 0;
    int lineChanges = 0;

private:
    // One row at most is selected, just to learn the table's fields. ID is disabled so that it is
    // not written. The fields must be copied before tempQ is closed, and closing it leaves the
    // query free for the next call.
    std::unique_ptr<zd::TBaseTable> StoredBuilder(const QString& table)
    {
        auto builder = zd::CreateTableBuilder(GetDataMod()->ServerType());
        builder->SetTableName(table);
        OpenSQL(builder->LimitedSelect(QStringLiteral("Select * from ") + table, 1), tempQ);
        builder->CopyFrom(*tempQ);
        builder->DisableField(QStringLiteral("ID"));
        tempQ->Close();
        return builder;
    }

    void Write(const QString& sql)
    {
        // ExecSQL reports a failure by its return value. The exception stops the save, so no
        // further lines are written after a failed one.
        if (!ExecSQL(sql))
            throw zd::DbError(QStringLiteral("Yazılamadı"), sql);
    }

    // Every line of the work table by its state: added, changed, deleted.
    void WriteLines()
    {
        auto builder = StoredBuilder(FDetayTableName);
        // The invoice number is given to InsertSQL separately, since a new line's own FATURAID
        // need not hold it.
        builder->DisableField(QStringLiteral("FATURAID"));
        // A separate query reads the lines, so the window's current record does not move during
        // the save.
        zd::TQuery lines(&GetDataMod()->conn());
        lines.SetSQLText(QStringLiteral("Select * from ") + DetayTableName() + QStringLiteral(" Order By SIRANO"));
        lines.Open();
        for (lines.First(); !lines.Eof(); lines.Next()) {
            // A line in any other state, such as one loaded and left alone, causes no statement.
            const int status = lines.FieldByName(QStringLiteral("EDITSTATUS")).AsInteger();
            const QString id = lines.FieldByName(QStringLiteral("ID")).AsString();
            if (status == esAdded) {
                builder->InsertSQL(lines, QStringLiteral("FATURAID"), QString::number(FIslemNo));
                Write(builder->Text());
            } else if (status == esChanged) {
                builder->UpdateSQL(lines, QStringLiteral("ID = ") + id + QStringLiteral(" And FATURAID = ") +
                                              QString::number(FIslemNo));
                Write(builder->Text());
            } else if (status == esDeleted) {
                Write(QStringLiteral("Delete From TBLSATFATHAREKET Where ID = ") + id);
            }
        }
    }
};
