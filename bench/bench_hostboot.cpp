// The boot a person waits for: the real host (reminder-host, the plug-in it
// loads, its compiled pages) started offscreen on a store of 0, 50 and 500
// events, after a week off, and with 53 one-time events passed since the
// last boot. Each run is a new process; it reports the moment of its first
// frame and, through the preloaded SqlTrace, every statement it ran. Beside
// them, the yardstick: one plain read of the table's rows.
#include "BenchRows.h"
#include "olk_db.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include "KeepingReporter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kNow[] = "2024-03-15T06:00:00";
constexpr int kRuns = 10;

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

QString hostPath()
{
    const QString fromEnv = qEnvironmentVariable("REMINDER_BENCH_HOST");
    return fromEnv.isEmpty() ? QStringLiteral(REMINDER_BENCH_HOST) : fromEnv;
}

struct Boot {
    double frameMs = -1;
    // CPU time of the GUI thread and of the whole process until the frame.
    double guiCpuMs = 0;
    double cpuMs = 0;
    double peakRssMiB = 0;
    int statements = 0;
    double sqlMs = 0;
};

// Runs command with env, its output into *out, its errors dropped; true
// when it exited with 0. Not QProcess: Qt starts children through
// clone(CLONE_PIDFD), which qemu-user refuses (EINVAL), and the benchmark
// runs under qemu for arm64.
bool run(const QStringList &command, const QProcessEnvironment &env, QByteArray *out)
{
    std::vector<QByteArray> words, vars;
    for (const QString &w : command)
        words.push_back(QFile::encodeName(w));
    for (const QString &v : env.toStringList())
        vars.push_back(v.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (QByteArray &v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    int fds[2];
    if (argv.size() < 2 || pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        // A host that hangs is stopped (the alarm outlives exec).
        alarm(300);
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            out->append(buffer, int(n));
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One start of the host on a copy of the file template.
Boot bootOn(const QString &templateFile, const QString &scratch)
{
    Boot b;
    const QString db = scratch + QStringLiteral("/run.db");
    const QString trace = scratch + QStringLiteral("/trace.txt");
    // A log left beside a file that is replaced would be read into it.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(db + QLatin1String(suffix));
    QFile::remove(trace);
    if (!templateFile.isEmpty() && !QFile::copy(templateFile, db))
        return b;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("REMINDER_DB_PATH"), db);
    env.insert(QStringLiteral("REMINDER_NOW"), QLatin1String(kNow));
    env.insert(QStringLiteral("REMINDER_FIRST_FRAME_REPORT"), QStringLiteral("1"));
    env.insert(QStringLiteral("REMINDER_SQL_TRACE"), trace);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(REMINDER_BENCH_SQLTRACE));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch);
    // REMINDER_BENCH_LAUNCHER runs the host through another program: the
    // arm64 host through qemu-user, its loader still reading LD_PRELOAD.
    QStringList command = qEnvironmentVariable("REMINDER_BENCH_LAUNCHER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << hostPath() << QStringLiteral("--lang") << QStringLiteral("zh_CN");
    QByteArray output;
    const long long start = monotonicNs();
    if (!run(command, env, &output))
        return b;
    // "first frame at N ns, gui thread cpu N ns, process cpu N ns, peak rss N KiB"
    long long frame = -1;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArray head("reminder-host: first frame at ");
        if (!line.startsWith(head))
            continue;
        const QList<QByteArray> words = line.mid(head.size()).split(' ');
        frame = words.value(0).toLongLong();
        b.guiCpuMs = words.value(5).toLongLong() / 1e6;
        b.cpuMs = words.value(9).toLongLong() / 1e6;
        b.peakRssMiB = words.value(13).toLongLong() / 1024.0;
    }
    if (frame < 0)
        return b;
    b.frameMs = double(frame - start) / 1e6;
    QFile f(trace);
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.atEnd()) {
            const QList<QByteArray> cells = f.readLine().split(' ');
            if (cells.size() >= 2 && cells[0].toLongLong() <= frame) {
                ++b.statements;
                b.sqlMs += double(cells[1].toLongLong()) / 1e6;
            }
        }
    }
    return b;
}

// The stores, each a file the runs copy.
struct Stores : BenchRows {
    QTemporaryDir dir;
    std::map<std::string, QString> files;

    static bool exec(sqlite3 *db, const QString &sql)
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    static QString insertOf(const QStringList &texts)
    {
        QStringList quoted;
        for (const QString &t : texts)
            quoted << QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        return QStringLiteral("insert into evtListTable values (NULL, %1);").arg(quoted.join(QLatin1Char(',')));
    }

    // One-time events that started 2 to 8 days ago, their alert served:
    // passed since the last boot, not yet marked overdue.
    static QStringList passedRow(int i)
    {
        CEvent e;
        const QDateTime start(kDay.addDays(-2 - i % 7), QTime(8 + i % 12, i * 7 % 60));
        e.setEvtTitle(QStringLiteral("passed %1").arg(i));
        e.setEvtContent(QStringLiteral("content of passed %1").arg(i));
        e.setStartDateTime(start);
        e.setRemindDateTime(start.addSecs(-300));
        e.setEndDateTime(start.addSecs(3600));
        e.setAlartMinsBeforeEvt(5);
        e.setRepeatSet(CEvent::EVERY_NEVER);
        e.setIsTriggered(true);
        e.setTriggeredDateOfRepeatEvt(start.date());
        e.setRemindAgainDateTime(e.getRemindDateTime());
        return CEvtRecord::columnTexts(e);
    }

    // settle: booted once on it, as a store is between two boots.
    QString make(const std::string &name, int n, Mix mix, int passed, bool settle)
    {
        const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".db"));
        // The host lays out the tables.
        if (bootOn(QString(), dir.path()).frameMs < 0)
            std::fprintf(stderr, "the host did not start: %s\n", qPrintable(hostPath()));
        QFile::remove(path);
        QFile::copy(dir.filePath(QStringLiteral("run.db")), path);
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        exec(db, QStringLiteral("begin;"));
        for (int i = 0; i < n - passed; ++i)
            exec(db, insertOf(row(i, mix)));
        for (int i = 0; i < passed; ++i)
            exec(db, insertOf(passedRow(i)));
        exec(db, QStringLiteral("commit;"));
        sqlite3_close(db);
        if (settle) {
            bootOn(path, dir.path());
            QFile::remove(path);
            QFile::copy(dir.filePath(QStringLiteral("run.db")), path);
        }
        if (passed > 0) { // passed since that boot
            sqlite3_open(path.toUtf8().constData(), &db);
            exec(db, QStringLiteral("update evtListTable set isOverdue = '0' where title like 'passed %';"));
            sqlite3_close(db);
        }
        files[name] = path;
        return path;
    }

    static Stores &get()
    {
        static Stores *s = [] {
            auto *st = new Stores;
            // To look at a run by hand: the stores stay and are named.
            if (qEnvironmentVariableIsSet("REMINDER_BENCH_KEEP_STORES")) {
                st->dir.setAutoRemove(false);
                std::printf("stores in %s\n", qPrintable(st->dir.path()));
            }
            st->make("0", 0, Mixed, 0, true);
            st->make("50", 50, Mixed, 0, true);
            st->make("500", 500, Mixed, 0, true);
            st->make("weekoff50", 50, WeekOff, 0, false);
            st->make("weekoff500", 500, WeekOff, 0, false);
            st->make("passed53", 500, Mixed, 53, true);
            return st;
        }();
        return *s;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
    double frame, frameLow, frameHigh, guiCpu, guiCpuLow, guiCpuHigh, cpu, rss, statements, sqlMs;
};
std::map<std::string, Figures> g_figures;

void hostBoot(benchmark::State &state, const std::string &store)
{
    Stores &s = Stores::get();
    std::vector<double> frames, guiCpu, cpu, rss, statements, sql;
    for (auto _ : state) {
        const Boot b = bootOn(s.files.at(store), s.dir.path());
        if (b.frameMs < 0) {
            state.SkipWithError("the host did not report its first frame");
            return;
        }
        state.SetIterationTime(b.frameMs / 1000);
        frames.push_back(b.frameMs);
        guiCpu.push_back(b.guiCpuMs);
        cpu.push_back(b.cpuMs);
        rss.push_back(b.peakRssMiB);
        statements.push_back(b.statements);
        sql.push_back(b.sqlMs);
    }
    const auto low = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    const auto high = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    const Figures f{median(frames), low(frames), high(frames), median(guiCpu), low(guiCpu), high(guiCpu),
                    median(cpu), median(rss), median(statements), median(sql)};
    g_figures[store] = f;
    state.counters["frame_median_ms"] = f.frame;
    state.counters["gui_cpu_ms"] = f.guiCpu;
    state.counters["peak_rss_mib"] = f.rss;
    state.counters["statements"] = f.statements;
    state.counters["sql_ms"] = f.sqlMs;
}

void BM_HostBoot(benchmark::State &state) { hostBoot(state, std::to_string(state.range(0))); }
BENCHMARK(BM_HostBoot)->Arg(0)->Arg(50)->Arg(500)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_HostBoot_WeekOff(benchmark::State &state) { hostBoot(state, "weekoff" + std::to_string(state.range(0))); }
BENCHMARK(BM_HostBoot_WeekOff)->Arg(50)->Arg(500)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_HostBoot_Passed53(benchmark::State &state) { hostBoot(state, "passed53"); }
BENCHMARK(BM_HostBoot_Passed53)->Arg(500)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The yardstick: one read of every row through the platform, as the
// library reads, on the settled store of that size.
void BM_TableRead(benchmark::State &state)
{
    const std::string name = std::to_string(state.range(0));
    olk_db_t *raw = nullptr;
    olk_db_new(&raw, Stores::get().files.at(name).toUtf8().constData());
    olk_open_db(raw);
    for (auto _ : state)
        benchmark::DoNotOptimize(olk_read_from_db(raw, "select * from evtListTable;"));
    olk_close_db(raw);
    olk_db_release(raw);
}
BENCHMARK(BM_TableRead)->Arg(50)->Arg(500);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("host: %s\n", qPrintable(hostPath()));
    std::fflush(stdout);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto read = [&](const char *n) {
        const auto it = reporter.secondsPerIteration.find(std::string("BM_TableRead/") + n);
        return it == reporter.secondsPerIteration.end() ? 0.0 : it->second * 1000;
    };
    const double empty = g_figures.count("0") ? g_figures["0"].frame : 0;
    const double emptyCpu = g_figures.count("0") ? g_figures["0"].guiCpu : 0;
    std::printf("\nThe host's boot (medians of %d runs [range]; first frame from the start of the process;\n"
                "GUI thread's and process's CPU time until then; peak RSS at the frame)\n",
                kRuns);
    std::printf("  %-11s %16s %6s %16s %6s %8s %8s %6s %7s %8s\n", "store", "frame ms", "/empty", "GUI CPU ms",
                "/empty", "CPU ms", "RSS MiB", "stmts", "SQL ms", "SQL/read");
    const std::pair<const char *, const char *> rows[] = {{"0", nullptr},          {"50", "50"},
                                                          {"500", "500"},          {"weekoff50", "50"},
                                                          {"weekoff500", "500"},   {"passed53", "500"}};
    for (const auto &r : rows) {
        if (!g_figures.count(r.first))
            continue;
        const Figures &f = g_figures[r.first];
        const double yard = r.second ? read(r.second) : 0;
        char frame[64], gui[64];
        std::snprintf(frame, sizeof frame, "%.0f [%.0f-%.0f]", f.frame, f.frameLow, f.frameHigh);
        std::snprintf(gui, sizeof gui, "%.1f [%.1f-%.1f]", f.guiCpu, f.guiCpuLow, f.guiCpuHigh);
        std::printf("  %-11s %16s %6.2f %16s %6.2f %8.1f %8.1f %6.0f %7.2f %8s\n", r.first, frame,
                    empty > 0 ? f.frame / empty : 0, gui, emptyCpu > 0 ? f.guiCpu / emptyCpu : 0, f.cpu, f.rss,
                    f.statements, f.sqlMs, yard > 0 ? qPrintable(QString::number(f.sqlMs / yard, 'f', 1)) : "-");
    }
    benchmark::Shutdown();
    return 0;
}
