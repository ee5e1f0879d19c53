// B12 two clients: a long randomized run of two data modules editing the same
// rows of both kinds of group (see tests/records/TwoClientRun.h), on a fresh
// database. It prints what became of every typed value and the run's time;
// the one figure that must hold is lost = 0.

#include "records/TwoClientRun.h"

#include "data/fb/Script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

using namespace corvadel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int steps = argc > 1 ? QByteArray(argv[1]).toInt() : 3000;
    if (!test::TestDatabase::serverAvailable()) {
        std::fprintf(stderr, "database server unavailable: %s\n", qPrintable(test::TestDatabase::unavailableReason()));
        return 1;
    }
    test::TestDatabase db = test::TestDatabase::withSchema();
    fb::executeScript(db.attachment(), QString::fromLatin1(test::twoClientSeed()));
    const quint32 seed = QRandomGenerator::global()->generate();
    QElapsedTimer timer;
    timer.start();
    test::TwoClientCounts counts;
    {
        test::TwoClientRun run(db, db.attachment(), seed);
        counts = run.run(steps);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("B12.seed %u -\n", seed);
    std::printf("B12.steps %d edits\n", counts.steps);
    std::printf("B12.posts %d posts\n", counts.posts);
    std::printf("B12.saves %d saves\n", counts.saves);
    std::printf("B12.conflicts %d posts\n", counts.conflicts);
    std::printf("B12.saved_on_retry %d edits\n", counts.savedOnRetry);
    std::printf("B12.given_up %d edits\n", counts.givenUp);
    std::printf("B12.lost %d edits\n", counts.lost);
    std::printf("B12.time %.2f s\n", seconds);
    for (const QString &f : counts.faults)
        std::fprintf(stderr, "B12 fault: %s\n", qPrintable(f));
    return counts.lost == 0 && counts.faults.isEmpty() ? 0 : 1;
}
