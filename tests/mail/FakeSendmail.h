#pragma once

// A stand-in sendmail for the paths a real one is not asked to take: it
// notes its arguments and what it was given, says `complaint` on standard
// error and exits with `status`.

#include <QFile>
#include <QTemporaryDir>

namespace corvadel::test {

inline QString fakeSendmail(const QTemporaryDir &dir, int status, const QString &complaint)
{
    const QString path = dir.filePath(QStringLiteral("sendmail"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\ncat > '%1/stdin'\n"
                                "[ -n '%2' ] && echo '%2' >&2\nexit %3\n")
                     .arg(dir.path(), complaint)
                     .arg(status)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace corvadel::test
