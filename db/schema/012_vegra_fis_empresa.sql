-- Companies of the plant and the accounting inconsistencies shown after an accounting failure.

CREATE TABLE vegra_fis.empresa (
    codigo_empresa integer PRIMARY KEY,
    razao_social   varchar(100) NOT NULL,
    nome_fantasia  varchar(100),
    cgc            varchar(20), -- tax id, with its punctuation
    logotipo       bytea        -- an image file (PNG, JPEG, BMP) printed on reports
);

-- Inconsistencies found by the plant's accounting check. The check records them here, keyed by
-- the connection it checked (sessao), through its own connection or before the failing
-- transaction, so that the rollback of the failed action keeps them; grava_inconsistencia
-- (pkg_inconsistencia_contabil) copies them into the list below and zera_inconsistencia clears them.
CREATE TABLE vegra_fis.inconsistencia_contabil_pendente (
    sessao         text NOT NULL DEFAULT vegra.sessao_atual(),
    empresa        integer,
    data           date,
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX inconsistencia_contabil_pendente_sessao ON vegra_fis.inconsistencia_contabil_pendente (sessao);

-- The list the inconsistency screen shows, private to the connection like vegra.vegra_session
-- (see 010_vegra_sessao.sql): a DELETE without a condition clears only this connection's list.
CREATE TABLE vegra_fis.inconsistencia_contabilizacao_dados (
    sessao         text NOT NULL DEFAULT vegra.sessao_atual(),
    empresa        integer,
    data           date,
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX inconsistencia_contabilizacao_dados_sessao
    ON vegra_fis.inconsistencia_contabilizacao_dados (sessao, data, especie);

CREATE VIEW vegra_fis.inconsistencia_contabilizacao AS
    SELECT empresa, data, chave, especie, documento, descricao_erro
      FROM vegra_fis.inconsistencia_contabilizacao_dados
     WHERE sessao = vegra.sessao_atual();
