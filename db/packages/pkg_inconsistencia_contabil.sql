-- pkg_inconsistencia_contabil: the list of accounting inconsistencies of this connection.
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Stores the inconsistencies the accounting check recorded for this connection as its list
-- (vegra_fis.inconsistencia_contabilizacao), replacing the list it had.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
    LANGUAGE sql
AS $$
    DELETE FROM vegra_fis.inconsistencia_contabilizacao;
    INSERT INTO vegra_fis.inconsistencia_contabilizacao (empresa, data, chave, especie, documento, descricao_erro)
    SELECT p.empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
      FROM vegra_fis.inconsistencia_contabil_pendente p
     WHERE p.sessao = vegra.sessao_atual();
$$;

-- Forgets the inconsistencies recorded for this connection.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
    LANGUAGE sql
AS $$
    DELETE FROM vegra_fis.inconsistencia_contabil_pendente WHERE sessao = vegra.sessao_atual();
$$;
