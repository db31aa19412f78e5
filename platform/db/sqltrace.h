#pragma once

#include <QString>

namespace zd {

// The SQL trace of a connection: one line per statement, error or connect, appended to an
// owner-only file. Bound values are never written and password settings are masked.
class SqlTrace {
public:
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled && !m_fileName.isEmpty(); }

    void Write(const QString& kind, const QString& text) const;
    static QString MaskSecrets(const QString& text);

private:
    QString m_fileName;
    bool m_enabled = false;
};

}  // namespace zd
