#pragma once

#include "handheld/core/localdatabase.h"
#include "handheld/output/belgeyazdirici.h"
#include "handheld/output/tests/golden.h"
#include "handheld/core/tests/printerfixture.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"

#include <QList>
#include <QVariantMap>

// A data file with documents to print, the printer on COM4 and the clock at 15.05.2014 09:05.
class BelgeFixture : public PrinterFixture {
protected:
    void SetUp() override
    {
        PrinterFixture::SetUp();
        MapPort(QStringLiteral("COM4"));
        zd::Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(9, 5)));
        yazdirici.emplace();
    }
    void TearDown() override
    {
        yazdirici.reset();
        zd::Clock::SetFixed(QDateTime());
        PrinterFixture::TearDown();
    }

    // One row of the given columns; the others keep the data file's defaults. The new rowid.
    static int Insert(const QString& table, const QVariantMap& values)
    {
        QStringList places;
        for (int i = 0; i < values.size(); ++i)
            places.append(QStringLiteral("?"));
        zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                             .arg(table, values.keys().join(QLatin1Char(',')), places.join(QLatin1Char(','))),
                         values.values());
        return Count(QStringLiteral("Select Max(rowid) From %1").arg(table));
    }

    // A sale (or another kind) of customer `musteriId` with its header amounts.
    static int AddFatura(int faturaTipi, int faturaNo, int musteriId, double tutari, double kdv,
                         const QVariantMap& more = {})
    {
        QVariantMap values{{QStringLiteral("FaturaTipi"), faturaTipi}, {QStringLiteral("FaturaNo"), faturaNo},
                           {QStringLiteral("MusteriID"), musteriId},   {QStringLiteral("Tutari"), tutari},
                           {QStringLiteral("KDV"), kdv},               {QStringLiteral("Iskonto1"), 0},
                           {QStringLiteral("Iskonto2"), 0},            {QStringLiteral("SatirIskontosu"), 0},
                           {QStringLiteral("Tarih"), QStringLiteral("15-05-2014")}};
        values.insert(more);
        return Insert(QStringLiteral("Fatura"), values);
    }

    static void AddSatir(int faturaId, int stokId, double miktari, double fiati, const QVariantMap& more = {})
    {
        QVariantMap values{{QStringLiteral("FaturaID"), faturaId}, {QStringLiteral("StokID"), stokId},
                           {QStringLiteral("Miktari"), miktari},   {QStringLiteral("Fiati"), fiati},
                           {QStringLiteral("YTLTUTARI"), fiati},   {QStringLiteral("SatirNet"), miktari * fiati},
                           {QStringLiteral("KDV"), 18},            {QStringLiteral("Carpan"), 1},
                           {QStringLiteral("Birimi"), QStringLiteral("ADET")}};
        values.insert(more);
        Insert(QStringLiteral("FaturaDetay"), values);
    }

    static void AddStok(const QString& table, int id, const QString& cinsi, const QString& birimi = QStringLiteral("ADET"))
    {
        Insert(table, {{QStringLiteral("ID"), id}, {QStringLiteral("Cinsi"), cinsi},
                       {QStringLiteral("StokKodu"), QStringLiteral("S%1").arg(id)}, {QStringLiteral("Birimi"), birimi}});
    }

    static void AddMusteri(const QString& table, int id, const QString& unvani, const QVariantMap& more = {})
    {
        QVariantMap values{{QStringLiteral("ID"), id}, {QStringLiteral("Unvani"), unvani},
                           {QStringLiteral("FirmaKodu"), QStringLiteral("M%1").arg(id)},
                           {QStringLiteral("DBIND"), QString::number(500 + id)}};
        values.insert(more);
        Insert(table, values);
    }

    // The layout row of the kind with these fields; every other field is switched off.
    static void SetDizayn(int kind, const QVariantMap& fields)
    {
        zd::ExecLocalSQL(QStringLiteral("Delete From FATURADIZAYN Where DIZAYNTYPE = ?"), {kind});
        QVariantMap values = fields;
        values.insert(QStringLiteral("DIZAYNTYPE"), kind);
        for (const char* on : {"TOPLAMISKONTO", "ARATOPLAM", "TOPLAMKDV", "KDVDAHILTOPLAM", "GENELTOPLAMYAZIILE"}) {
            if (!values.contains(QLatin1String(on)))
                values.insert(QLatin1String(on), QStringLiteral("*()"));
        }
        Insert(QStringLiteral("FATURADIZAYN"), values);
    }

    // The bytes split after each CR LF, the line end kept.
    static QList<QByteArray> Lines(const QByteArray& bytes)
    {
        QList<QByteArray> lines;
        qsizetype start = 0;
        for (qsizetype end = bytes.indexOf("\r\n"); end >= 0; end = bytes.indexOf("\r\n", start)) {
            lines.append(bytes.mid(start, end + 2 - start));
            start = end + 2;
        }
        if (start < bytes.size())
            lines.append(bytes.mid(start));
        return lines;
    }

    // A page line from texts at their columns (from 1), as the printer receives it: without
    // trailing blanks, with CR LF, in cp1254.
    static QByteArray At(std::initializer_list<std::pair<int, QString>> pieces)
    {
        QString line;
        for (const auto& [column, text] : pieces) {
            if (line.size() < column - 1 + text.size())
                line = line.leftJustified(column - 1 + text.size(), QLatin1Char(' '));
            line.replace(column - 1, text.size(), text);
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        return zd::EncodeText(line, zd::CodePage::Cp1254) + "\r\n";
    }

    // One print of the document on COM4 as the printer received it.
    QByteArray Printed(zd::CYazdirmaIstegi istek)
    {
        istek.port = QStringLiteral("COM4");
        EXPECT_TRUE(yazdirici->Print(istek));
        const QByteArray bytes = Received();
        pty.ClearBytes();
        return bytes;
    }

    static const QByteArray& StartSequence()
    {
        static const QByteArray sequence("\x1b\x28\x74\x03\x00\x01\x1f\x00", 8);
        return sequence;
    }

    std::optional<zd::CBelgeYazdirici> yazdirici; // reads the settings row, so made in SetUp
};
