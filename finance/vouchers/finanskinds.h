#pragma once

#include "framework/commands/stdconst.h"

#include <QDateTime>
#include <QString>

namespace zd {

class TBaseTable;

// Line kind (ISLEM) of a voucher line.
enum FinanceLineKind {
    flNakit, flCek, flSenet, flVisa, flSahsiCek, flSahsiSenet, flSahsiVisa, flDekont, flTaksit, flCiroCek, flCiroSenet
};

// Portfolio state (STATUS) of a cheque or bond, and of the line that carries it.
enum PortfolioStatus { psPortfoyde, psOdendi, psKismenOdendi, psCiro, psIadeEdildi, psTeminat, psZimmet, psTakas };

// The line's IZAHAT: "NAKİT" ... "CİRO SENET", "BİLİNMİYOR" for any other kind.
QString FinanceLineCaption(int islem);
// The notice of a line whose document has moved on; empty for 0 and outside 1-7.
QString PortfolioStatusNotice(int status);

// Whole days from the voucher date to the due date, the day part of a time counted as a
// fraction and cut off; raised to 1 when asked.
int WholeDays(const QDateTime& from, const QDateTime& to, bool atLeastOne);

// What the lines grid allows on the focused line of a voucher.
struct TFinansLineRules {
    bool deleteEnabled = true;
    bool detailEnabled = false;
    bool panelVisible = false;
    QString notice;  // empty: the panel keeps the text it had
    bool vadeEditable = true, vadeFocusable = true;
    bool pbEditable = true, pbFocusable = true;
    bool tutarEditable = true, tutarFocusable = true;
    bool kurEditable = true;
};
TFinansLineRules FinansLineRules(TFinansType kind, bool hasRows, int islem, int status, int dovizId);

// The highest portfolio number of the voucher's line table: "B" and digits, the digits read
// as a number; a number typed otherwise is left out so that it never fails the read.
QString LastPortfoyNoSQL(const TBaseTable& builder, const QString& lineTable);

}  // namespace zd
