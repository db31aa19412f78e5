#pragma once

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/porteditdialog.h"
#include "handheld/core/tests/printerfixture.h"
#include "platform/text/codepage.h"

#include <QDialog>
#include <QLineEdit>
#include <QVariant>

// The vehicle's stock rows, the port dialog answered by a script and the printed page built
// line by line for comparison with what the pseudo-terminal received.
class StokRaporFixture : public PrinterFixture {
protected:
    void SetUp() override
    {
        PrinterFixture::SetUp();
        MapPort(QStringLiteral("COM4"));
    }

    // A null QVariant leaves the column NULL.
    static void AddStok(const QString& kod, const QString& cinsi, const QVariant& miktar, const QVariant& yukleme,
                        const QVariant& satis)
    {
        zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (StokKodu, Cinsi, Miktar, Yukleme, Satis) Values (?, ?, ?, ?, ?)"),
                         {kod, cinsi, miktar, yukleme, satis});
    }

    static void AddStoklar(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddStok(QStringLiteral("K%1").arg(i), QStringLiteral("Urun %1").arg(i), 10 + i, i, 1);
    }

    // The port dialog shows the port of the settings; `port` (when not null) is typed over it,
    // then the dialog is confirmed or cancelled.
    void ScriptPort(bool confirm, const QString& port = QString())
    {
        sink.dialogScripts.append([confirm, port](QDialog& dialog) {
            if (!port.isNull())
                dialog.findChild<QLineEdit*>(QString::number(zd::CPortEditDialog::kIdPort))->setText(port);
            if (confirm)
                dialog.accept();
            else
                dialog.reject();
            return dialog.result();
        });
    }

    // A page of `lines` lines holding the given texts from line 1 as the Turkish printer gets
    // it: the table sequence first, cp1254, each line ending with CR LF.
    static QByteArray Page(const QStringList& texts, int lines)
    {
        QByteArray page = QByteArray::fromHex("1b28740300011f00");
        for (int i = 0; i < lines; ++i)
            page += (i < texts.size() ? zd::EncodeText(texts[i], zd::CodePage::Cp1254) : QByteArray()) + "\r\n";
        return page;
    }

    // The text at the columns given (from 1), padded with blanks between them.
    static QString Columns(const QList<std::pair<int, QString>>& parts)
    {
        QString line;
        for (const auto& [column, text] : parts) {
            if (line.size() < column - 1)
                line += QString(column - 1 - line.size(), QLatin1Char(' '));
            line = line.left(column - 1) + text;
        }
        return line;
    }

    static QStringList Cells(const zd::CListeKontrol* liste, int row)
    {
        QStringList cells;
        for (int column = 0; column < liste->Store().ColumnCount(); ++column)
            cells.append(liste->GetItemText(row, column));
        return cells;
    }

    static QString Dashes(int count) { return QString(count, QLatin1Char('-')); }
};
