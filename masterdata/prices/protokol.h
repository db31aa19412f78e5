#pragma once

#include "platform/ui/imagecombobox.h"

#include <QList>
#include <QString>

namespace zd {

class TBaseTable;

// Sales protocols (TIP 0) and purchase protocols (TIP 1).
enum TProtokolType { ptSatis, ptAlis };

// The code tables of the protocol lines, as the editor's image combos offer them.
QList<TcxImageComboBoxItem> CariAlanlari();   // FIELDNAME of an account condition
QList<TcxImageComboBoxItem> StokAlanlari();   // FIELDNAME of a stock rule
QList<TcxImageComboBoxItem> Karsilastirmalar();  // OPERAND
QList<TcxImageComboBoxItem> FiyatTipleri();   // FIATTIP

// "Satış" or "Alım".
QString ProtokolTuru(TProtokolType tip);
QString ProtokolListSQL(TProtokolType tip);
// The four deletes of one protocol as one batch.
QString ProtokolSilSQL(int id);
// The new protocol's header row of the copy: code 'YENİ', valid from today to today.
QString YeniProtokolSQL(const TBaseTable& d, const QString& table);
// The stocks the campaign lines pick from.
QString KampanyaStokSQL(const TBaseTable& d);

// The save check in its order; the first failure found.
enum class ProtokolHatasi { Yok, KodBos, AdBos, CariYok, StokYok };
ProtokolHatasi ProtokolKontrol(const QString& kod, const QString& ad, int cariSayisi, int stokSayisi,
                               int kampanyaSayisi);
QString ProtokolHataMetni(ProtokolHatasi hata);

}  // namespace zd
