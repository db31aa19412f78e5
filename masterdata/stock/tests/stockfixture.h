#pragma once

#include "platform/db/connection.h"
#include "testsupport/officefixture.h"

#include <QStringList>
#include <QVariantMap>

class QDialog;

// The office main window on a period database with the stock tables of the schema and the
// stock windows registered; the options file is the program folder's "Zandrel.Dat".
class StockTest : public OfficeMainTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A live card with one unit (its main unit).
    void AddStok(int kartNo, const QString& kod, int birimKartNo, const QString& barkod = QString());
    void AddBirim(int kartNo, int stokId, const QString& birimAdi, const QString& barkod = QString(),
                  const QVariantMap& extra = {});
    // Answers the next one-line text input with the text given (OK), or cancels it.
    void AnswerInputText(const QString& text, bool ok = true);
    // The module right mask of the signed-in user.
    void GiveRight(int modul, int mask);
    // Makes every insert into the table fail with the message.
    void FailInsertsInto(const QString& table);
    QString OnBaslik();
    // The tables the card editor and the card lists read besides the stock tables; the
    // movement views stand as tables of the columns they use.
    void CreateCardTables();
};
