// A shift and more on one station: SOAK_CARCASSES (10,000) carcasses stored one after the other on
// the weighing screen (offscreen, manual mode, both halves' labels printed to a device that takes
// them all), on the demo plant. Lots on a line are a few hundred head: every SOAK_LOT (250)
// carcasses the lot's stored carcasses are taken away (counted first), so that what is measured is
// the station over the hours, not one lot grown beyond any real one. Every 500 carcasses it samples the process's resident memory, open
// files, threads, Qt objects and timers. After a warm-up (the first 1,000 carcasses: caches, the
// lookups, the label layouts) resident memory must grow by at most 5 MB to the end, and open files,
// threads and timers not at all; the program fails otherwise. It also prints the stored steps'
// latency percentiles and the carcasses an hour one station can store.
//
// Settings: SOAK_CARCASSES (10000), SOAK_LOT (250), SOAK_KEEP=1 keeps the database afterwards,
// STATION_SOURCE_DIR (the project; found from the program's path otherwise).
#include "bench_plant.h"
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "devices/decimal.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

struct Amostra
{
    int carcacas = 0;
    double rssMb = 0;
    double heapMb = 0; // what the program holds on the heap (resident memory also counts freed pages kept)
    int arquivos = 0;
    int threads = 0;
    int objetos = 0;
    int timers = 0;
    double passoMs = 0; // mean stored step since the last sample
};

int entradas(const char* pasta)
{
    return int(QDir(QLatin1String(pasta)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

Amostra amostra(int carcacas)
{
    Amostra a;
    a.carcacas = carcacas;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> campos = statm.readAll().split(' ');
        a.rssMb = campos.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }
    a.heapMb = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    a.arquivos = entradas("/proc/self/fd");
    a.threads = entradas("/proc/self/task");
    QList<QObject*> raizes;
    for (QWidget* w : QApplication::topLevelWidgets())
        raizes << w;
    raizes << QCoreApplication::instance();
    for (QObject* r : raizes) {
        a.objetos += 1 + int(r->findChildren<QObject*>().size());
        a.timers += int(r->findChildren<QTimer*>().size());
    }
    return a;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(std::ceil(p * double(v.size()))) - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "BALANCA01");
    QTemporaryDir portas;
    const QString mapa = portas.filePath(QStringLiteral("ports.map"));
    {
        QFile f(mapa);
        if (f.open(QIODevice::WriteOnly))
            f.write("ETIQUETA_ABATE=/dev/null\n");
    }
    qputenv("STATION_PORTS", mapa.toLocal8Bit());
    QApplication app(argc, argv);
    int mensagens = 0;
    dialogs::setResponder([&mensagens](const dialogs::Request& r) {
        if (++mensagens <= 5)
            std::fprintf(stderr, "soak_bench: shown: %s\n", qPrintable(r.text));
        return dialogs::Answer{dialogs::Button::No, {}, 0};
    });
    const int total = qEnvironmentVariableIntValue("SOAK_CARCASSES") > 0 ? qEnvironmentVariableIntValue("SOAK_CARCASSES")
                                                                          : 10000;
    const QString root = bench::sourceDir(argv[0]);
    const QString banco = QStringLiteral("soak_%1").arg(getpid());
    int status = 0;
    try {
        bench::onServer(QStringLiteral("CREATE DATABASE %1").arg(banco));
        bench::run(root + QStringLiteral("/scripts/load-db"), {banco, QStringLiteral("--demo")});
        db::Database database;
        database.open(QStringLiteral("dbname=%1").arg(banco));
        database.exec(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S', porta = NULL"));
        // Room in the chambers for the whole run.
        database.exec(QStringLiteral("UPDATE vegra_mat.camara SET capacidade = capacidade + $1"), {2 * total});
        database.exec(QStringLiteral("UPDATE vegra_pec.lote_abate_curral c SET quantidade = $1 FROM "
                                     "vegra_pec.lote_abate l WHERE l.id_lote_abate = c.id_lote_abate "
                                     "AND l.numero_lote = '104' AND l.data = current_date AND c.numero_curral = '17'"),
                      {total + 10});
        const int idLote = database
                               .exec(QStringLiteral("SELECT id_lote_abate FROM vegra_pec.lote_abate "
                                                    "WHERE numero_lote = '104' AND data = current_date"))
                               .value(0, 0)
                               .toInt();
        const int porLote = qEnvironmentVariableIntValue("SOAK_LOT") > 0 ? qEnvironmentVariableIntValue("SOAK_LOT") : 250;
        database.execScript(QStringLiteral("UPDATE vegra_pec.registro_abate SET id_carcaca_pesagem = NULL "
                                     "WHERE id_lote_abate = $1; DELETE FROM vegra_pec.carcaca_pesagem "
                                     "WHERE id_lote_abate = $1")
                          .replace(QLatin1String("$1"), QString::number(idLote)));
        // The side connection an office would use: it takes the full lot away between carcasses.
        db::Database escritorio;
        escritorio.open(QStringLiteral("dbname=%1").arg(banco));
        long long armazenadas = 0;
        auto esvazia = [&] {
            const QString lote = QString::number(idLote);
            armazenadas += escritorio
                               .exec(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem "
                                                    "WHERE id_lote_abate = %1 AND peso1 > 0 AND peso2 > 0")
                                         .arg(lote))
                               .value(0, 0)
                               .toLongLong();
            escritorio.execScript(QStringLiteral("UPDATE vegra_pec.registro_abate SET id_carcaca_pesagem = NULL "
                                           "WHERE id_lote_abate = %1; DELETE FROM vegra_pec.carcaca_pesagem "
                                           "WHERE id_lote_abate = %1")
                                .arg(lote));
        };
        setData_Base(&database);
        std::vector<double> passos;
        passos.reserve(std::size_t(2 * total));
        std::vector<Amostra> amostras;
        QElapsedTimer relogio;
        {
            TF_PesagemAbate lista;
            lista.show();
            if (!lista.Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), QStringLiteral("104")))
                throw std::runtime_error("lot 104 is not in the lot list");
            auto* tela = new TF_PesagemAbateDetalhe(&lista);
            tela->setContextoLote(lista.contextoLote());
            tela->DataAbateEcoTrace = QDateTime(lista.dataAbate(), QTime(0, 0));
            tela->show();
            QApplication::setActiveWindow(tela);
            QCoreApplication::processEvents();
            tela->CheckBox2->setChecked(false);
            tela->SpeedButton1Click();
            if (tela->Q_Principal->state() != db::RecordState::Insert)
                throw std::runtime_error("the weighing did not open");
            relogio.start();
            for (int i = 1; i <= total; ++i) {
                for (int banda = 1; banda <= 2; ++banda) {
                    // Weights as a line gives them, 180.0 to 299.9 kg.
                    const long long decimos = 1800 + (i * 37 + banda * 11) % 1200;
                    tela->Ciclo->tela().gravaPeso(banda, *station::Decimal::fromParts(decimos, 1), tela->pesagem);
                    (banda == 1 ? tela->Ciclo->leu_peso1 : tela->Ciclo->leu_peso2) = true;
                    QElapsedTimer passo;
                    passo.start();
                    if (banda == 1)
                        tela->RegistraPrimeiroPeso();
                    else
                        tela->RegistraSegundoPeso();
                    passos.push_back(double(passo.nsecsElapsed()) / 1e6);
                }
                // The event loop turns between carcasses, as it does on a line.
                QCoreApplication::processEvents();
                if (tela->Q_Principal->state() != db::RecordState::Insert)
                    throw std::runtime_error(QStringLiteral("carcass %1 was not stored").arg(i).toStdString());
                if (i % porLote == 0)
                    esvazia();
                if (i % 500 == 0) {
                    amostras.push_back(amostra(i));
                    double soma = 0;
                    for (std::size_t k = passos.size() - 1000; k < passos.size(); ++k)
                        soma += passos[k];
                    amostras.back().passoMs = soma / 1000.0;
                }
            }
        }
        const double segundos = double(relogio.elapsed()) / 1000.0;
        setData_Base(nullptr);
        esvazia();
        database.close();

        std::printf("soak: %d carcasses (%lld stored) in %.0f s: %.0f carcasses an hour on one station, %.1f times the "
                    "1,106 head/h line; messages shown: %d\n",
                    total, armazenadas, segundos, total * 3600.0 / segundos, total * 3600.0 / segundos / 1106.0,
                    mensagens);
        std::printf("soak: stored step (one half) p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentil(passos, 0.5),
                    percentil(passos, 0.99), percentil(passos, 1.0));
        std::printf("soak: %8s %9s %8s %6s %8s %8s %7s %8s\n", "carcass", "rss MB", "heap MB", "files", "threads",
                    "objects", "timers", "step ms");
        for (const Amostra& a : amostras)
            std::printf("soak: %8d %9.1f %8.1f %6d %8d %8d %7d %8.2f\n", a.carcacas, a.rssMb, a.heapMb, a.arquivos,
                        a.threads, a.objetos, a.timers, a.passoMs);
        // After the warm-up: the sample at 1,000 carcasses (or the first) against the last.
        const auto aquecido = std::find_if(amostras.begin(), amostras.end(),
                                           [](const Amostra& a) { return a.carcacas >= 1000; });
        if (aquecido != amostras.end() && aquecido + 1 != amostras.end()) {
            const Amostra& a = *aquecido;
            const Amostra& b = amostras.back();
            std::printf("soak: from carcass %d to %d: resident memory %+.1f MB, heap in use %+.1f MB, files %+d, "
                        "threads %+d, objects %+d, timers %+d\n",
                        a.carcacas, b.carcacas, b.rssMb - a.rssMb, b.heapMb - a.heapMb, b.arquivos - a.arquivos,
                        b.threads - a.threads, b.objetos - a.objetos, b.timers - a.timers);
            if (b.rssMb - a.rssMb > 5.0 || b.arquivos > a.arquivos || b.threads > a.threads || b.timers > a.timers) {
                std::fprintf(stderr, "soak_bench: the station grows over the shift\n");
                status = 1;
            }
        }
        if (armazenadas != total) {
            std::fprintf(stderr, "soak_bench: %lld carcasses stored of %d\n", armazenadas, total);
            status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak_bench: %s\n", e.what());
        status = 1;
    }
    if (qEnvironmentVariableIntValue("SOAK_KEEP") != 1) {
        try {
            bench::onServer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(banco));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soak_bench: %s\n", e.what());
        }
    }
    return status;
}
