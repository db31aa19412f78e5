/*
 * Fetches the central bank's rate file for a day and turns it into a list of currencies.
 * ReadKurFile drives the work: DownloadKurFile picks the publication day, builds the local path
 * and the address from it and downloads, then the saved XML is parsed from disk. Failed downloads
 * come back as false, while unreadable XML or a malformed rate throws.
 */
#include "masterdata/currency/kurfile.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "platform/text/clock.h"
#include "platform/text/numbertext.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <stdexcept>

namespace zd {

namespace {
constexpr int kDownloadTimeoutMs = 30000;
const QString kDefaultKurAdresi = QStringLiteral("https://www.tcmb.gov.tr");
}  // namespace

// The time is cut to the minute, so 15:30:59 still counts as 15:30 and the shift starts at 15:31.
// The shift comes before the weekday rule: a past Tuesday asked for at 16:00 becomes Monday and
// then the Friday before. Today's date skips the shift but not the weekday rule.
QDate KurYayinGunu(const QDate& tarih, const QDateTime& now)
{
    QDate day = tarih;
    const QTime minute(now.time().hour(), now.time().minute());
    if (minute > QTime(15, 30) && day != now.date())
        day = day.addDays(-1);
    switch (day.dayOfWeek()) {
    case Qt::Saturday: return day.addDays(-1);
    case Qt::Sunday: return day.addDays(-2);
    case Qt::Monday: return day.addDays(-3);
    default: return day;
    }
}

QString KurServisAdi(const QDate& yayinGunu, const QDate& today)
{
    if (yayinGunu == today)
        return QStringLiteral("today");
    return yayinGunu.toString(QStringLiteral("yyyyMM")) + u'/' + yayinGunu.toString(QStringLiteral("ddMMyyyy"));
}

QString KurDosyasi(const QDate& yayinGunu)
{
    return ProgramFolder() + QStringLiteral("/KURLAR/%1/%2/").arg(yayinGunu.year()).arg(yayinGunu.month()) +
           yayinGunu.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
}

QString KurAdresi()
{
    QString address = App().options ? App().options->ReaderWriter()->ReadString(QStringLiteral("GENEL"),
                                                                                 QStringLiteral("KURADRESI"),
                                                                                 kDefaultKurAdresi)
                                    : kDefaultKurAdresi;
    // DownloadKurFile appends a path that starts with "/", so a slash left here would be doubled.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

bool DownloadURLToFile(const QString& url, const QString& fileName)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kDownloadTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Makes the asynchronous request look synchronous. A transfer timeout aborts the reply, which
    // also emits finished, so the loop ends in that case too.
    loop.exec();
    const QByteArray body = reply->readAll();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A body whose size differs from the announced length is refused; without an announced length
    // only the reply's error state decides.
    const bool complete = reply->error() == QNetworkReply::NoError &&
                          (!announced.isValid() || announced.toLongLong() == body.size());
    reply->deleteLater();
    if (!complete)
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

bool DownloadKurFile(QString& fileName, const QDate& tarih)
{
    // The clock is read once, so the publication day and the "today" test cannot fall on different
    // sides of midnight.
    const QDateTime now = Clock::Now();
    const QDate day = KurYayinGunu(tarih, now);
    fileName = KurDosyasi(day);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    return DownloadURLToFile(KurAdresi() + QStringLiteral("/kurlar/%1.xml").arg(KurServisAdi(day, now.date())), fileName);
}

double KurTextToFloat(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    double value = 0;
    if (!TryStrToFloat(text, &value, QLatin1Char('.')))
        throw std::invalid_argument(QStringLiteral("'%1' geçerli bir kur değeri değil").arg(text).toStdString());
    return value;
}

bool ReadKurFile(TDovizList& list, const QDate& tarih)
{
    QString fileName;
    if (!DownloadKurFile(fileName, tarih))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!document.setContent(&file))
        throw std::invalid_argument(QStringLiteral("Kur dosyası okunamadı: %1").arg(fileName).toStdString());
    // Entries are collected apart from the caller's list, so a rate that throws halfway leaves
    // that list unchanged.
    TDovizList read;
    for (QDomElement currency = document.documentElement().firstChildElement(); !currency.isNull();
         currency = currency.nextSiblingElement()) {
        QList<QString> values;
        for (QDomElement item = currency.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
            values.append(item.text());
        // Rates are taken by position among the currency's child elements, not by tag name: the
        // fourth to seventh fill Alis, Satis, bAlis and bSatis. A currency with only five children
        // gets 0 for the last two.
        const auto rate = [&](int index) { return index < values.size() ? KurTextToFloat(values.at(index)) : 0.0; };
        read.append({currency.attribute(QStringLiteral("Kod")), rate(3), rate(4), rate(5), rate(6)});
    }
    list.append(read);
    return true;
}

void FreeDovizList(TDovizList& list)
{
    list.clear();
}

}  // namespace zd
