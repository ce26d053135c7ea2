/*
 * Checks the text form that raw scale bytes take in the log, and how a list of them reaches the
 * log table. The first test needs no server and takes the text there and back. The others hang a
 * trigger on the log table that notes how many line feeds each insert or update added, so that the
 * size of the pieces shows, and that refuses a marker word to make a write fail.
 */
#include "support/test_db.h"
#include "weighing/core/log_balanca.h"

#include <gtest/gtest.h>

namespace {

TEST(LogText, EveryByteComesBack)
{
    QByteArray all;
    // The counter is an int because a char cannot hold 256, so the loop would never end.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = TextoLogBalanca(all);
    // PostgreSQL text cannot hold a NUL, and a bare line feed would split one log line in two.
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_EQ(BytesLogBalanca(text), all);
    // The literal is cut after \x02 because the E would be read as one more hex digit. The input's
    // own backslash is doubled, so its "\x41" does not turn into an A when read back.
    EXPECT_EQ(TextoLogBalanca(QByteArray("\x02"
                                         "E0002455\x03\r\n\\x41",
                                         16)),
              QStringLiteral("\\x02E0002455\\x03\\x0D\\x0A\\\\x41"));
}

class LogBalancaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Records the lines each statement added, to see the pieces.
        sql(QStringLiteral(R"(
CREATE TABLE public.trechos (n serial, linhas integer);
CREATE FUNCTION public.conta_trecho() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.string_balanca LIKE '%FALHA%' THEN
        RAISE EXCEPTION 'log recusado';
    END IF;
    INSERT INTO public.trechos (linhas)
    VALUES (length(NEW.string_balanca) - length(replace(NEW.string_balanca, E'\n', ''))
            - CASE WHEN TG_OP = 'UPDATE'
                   THEN length(OLD.string_balanca) - length(replace(OLD.string_balanca, E'\n', '')) ELSE 0 END);
    RETURN NEW;
END $$;
CREATE TRIGGER conta_trecho AFTER INSERT OR UPDATE ON vegra_pec.carcaca_pesagem_log_balanca
    FOR EACH ROW EXECUTE FUNCTION public.conta_trecho();
)"));
    }

    // One entry per insert or update, in firing order. An update that grows the text from 50 to
    // 100 lines gives 50, as the old count is subtracted.
    QList<QVariant> trechos()
    {
        QList<QVariant> out;
        const db::Result r = db->exec(QStringLiteral("SELECT linhas FROM public.trechos ORDER BY n"));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0);
        return out;
    }
};

TEST_F(LogBalancaTest, HundredAndTwentyLinesGoInPiecesOf50_50_20OnOneRow)
{
    QList<QByteArray> lista;
    for (int i = 0; i < 120; ++i)
        lista << "15/12/2026 03:00:00:" + QByteArray::number(i).rightJustified(3, '0') +
                     " \x02"
                     "E000245" +
                     QByteArray(1, '\0') + "\x03\r\n\xff";
    GravaLogBalanca(*db, lista, 2, 77);

    EXPECT_EQ(trechos(), (QList<QVariant>{50, 50, 20}));
    const db::Result r = db->exec(
        QStringLiteral("SELECT id_carcaca_pesagem, banda, string_balanca FROM vegra_pec.carcaca_pesagem_log_balanca"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt(), 77);
    EXPECT_EQ(r.value(0, 1).toInt(), 2);
    const QStringList linhas = r.value(0, 2).toString().split(QLatin1Char('\n'));
    // A line feed ends each line, so the split leaves an empty item after the 120.
    ASSERT_EQ(linhas.size(), 121);
    EXPECT_TRUE(linhas.last().isEmpty());
    for (int i = 0; i < 120; ++i)
        ASSERT_EQ(BytesLogBalanca(linhas[i]), lista[i]) << i;
}

TEST_F(LogBalancaTest, EmptyListWritesNothing)
{
    GravaLogBalanca(*db, {}, 1, 77);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem_log_balanca")).toInt(), 0);
}

TEST_F(LogBalancaTest, AFailedWriteStoresItsMessageInANewRow)
{
    QList<QByteArray> lista;
    for (int i = 0; i < 60; ++i)
        lista << (i == 55 ? QByteArray("FALHA") : QByteArray("linha"));
    GravaLogBalanca(*db, lista, 1, 78);
    const db::Result r = db->exec(
        QStringLiteral("SELECT id_carcaca_pesagem, banda, string_balanca FROM vegra_pec.carcaca_pesagem_log_balanca"));
    ASSERT_EQ(r.rowCount(), 1) << "the failed pieces are rolled back";
    EXPECT_EQ(r.value(0, 0).toInt(), 78);
    EXPECT_TRUE(r.value(0, 2).toString().contains(QLatin1String("log recusado")))
        << r.value(0, 2).toString().toStdString();
}

} // namespace
