-- The carcass weighing record (one row per animal: both halves), the raw scale texts kept for
-- each weighed half, and the product stock entries a carcass generates.
--
-- Join keys: carcaca_pesagem.id_lote_abate = lote_abate.id_lote_abate; the classification
-- columns = the keys of their tables; id_endereco_almoxarifado(_b) = endereco_almoxarifado;
-- sequencial_conta_corrente1/2 = conta_corrente_produto.sequencial_conta_corrente;
-- registro_abate.id_carcaca_pesagem = carcaca_pesagem.id_carcaca_pesagem (a reversal that deletes
-- the carcass frees its slaughter record).
-- Carcass numbers are unique in their lot across both halves: two stations weighing one lot can
-- never store one number twice (the second write fails and is reported).

CREATE SEQUENCE vegra_pec.sq_carcaca_pesagem;
CREATE SEQUENCE vegra_pec.sq_carcaca_pesagem_log_balanca;
CREATE SEQUENCE vegra_ven.sq_conta_corrente_produto;

CREATE TABLE vegra_pec.carcaca_pesagem (
    id_carcaca_pesagem         integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_carcaca_pesagem'),
    id_lote_abate              integer NOT NULL REFERENCES vegra_pec.lote_abate,
    carcaca1                   integer NOT NULL,
    carcaca2                   integer NOT NULL,
    peso1                      numeric(7, 1) NOT NULL DEFAULT 0 CHECK (peso1 >= 0), -- kg, net of tare
    peso2                      numeric(7, 1) NOT NULL DEFAULT 0 CHECK (peso2 >= 0),
    tara                       numeric(7, 1),
    sequencia1                 numeric(12, 4), -- weighing discount value at the first reading
    sequencia2                 numeric(12, 4),
    id_especie_gado            integer REFERENCES vegra_pec.especie_gado,
    id_tipificacao_gado        integer REFERENCES vegra_pec.tipificacao_gado,
    id_tipificacao_gado_b      integer REFERENCES vegra_pec.tipificacao_gado,
    id_tipificacao_carcaca     integer REFERENCES vegra_pec.tipificacao_carcaca,
    id_qualidade_carcaca       integer REFERENCES vegra_pec.qualidade_carcaca,
    id_qualidade_carcaca_b     integer REFERENCES vegra_pec.qualidade_carcaca,
    id_classificacao_pesagem   integer REFERENCES vegra_pec.classificacao_pesagem,
    percentual_desconto_peso   numeric(5, 2),
    codigo_almoxarifado        integer REFERENCES vegra_mat.almoxarifado,
    id_endereco_almoxarifado   integer REFERENCES vegra_mat.endereco_almoxarifado,
    id_endereco_almoxarifado_b integer REFERENCES vegra_mat.endereco_almoxarifado,
    id_raca                    integer REFERENCES vegra_pec.raca,
    id_idade                   integer REFERENCES vegra_pec.idade,
    id_destino_abate           integer REFERENCES vegra_pec.destino_abate,
    id_ocorrencia_abate        integer REFERENCES vegra_pec.ocorrencia_abate,
    impresso                   smallint NOT NULL DEFAULT 0, -- the tape line counts as printed
    nome_terminal              varchar(60),                 -- station that weighed it
    condenado                  smallint NOT NULL DEFAULT 0, -- condemned animal
    data_baixa                 date,                        -- left the stock
    sequencial_conta_corrente1 integer,
    sequencial_conta_corrente2 integer,
    origem                     smallint,
    modificado                 smallint NOT NULL DEFAULT 0,
    CONSTRAINT carcaca_pesagem_lote_carcaca1 UNIQUE (id_lote_abate, carcaca1),
    CONSTRAINT carcaca_pesagem_lote_carcaca2 UNIQUE (id_lote_abate, carcaca2)
);
-- A number is given once in a lot, whichever half it numbers: banda 1 of one carcass is never
-- banda 2 of another. Each carcass holds its two numbers as keys of one range set (lot and number
-- in one bigint: lot ids are below 2^31 and numbers fit in 32 bits once shifted), and no two
-- carcasses' sets may overlap.
CREATE FUNCTION vegra_pec.numeros_carcaca(p_id_lote_abate integer, p_carcaca1 integer, p_carcaca2 integer)
    RETURNS int8multirange
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT int8multirange(int8range(k.base + p_carcaca1, k.base + p_carcaca1, '[]'),
                          int8range(k.base + p_carcaca2, k.base + p_carcaca2, '[]'))
      FROM (SELECT p_id_lote_abate::bigint * 4294967296 + 2147483648 AS base) k
$$;
ALTER TABLE vegra_pec.carcaca_pesagem
    ADD CONSTRAINT carcaca_pesagem_numeros_distintos
    EXCLUDE USING gist (vegra_pec.numeros_carcaca(id_lote_abate, carcaca1, carcaca2) WITH &&);
-- Chamber occupation: carcasses at an address.
CREATE INDEX carcaca_pesagem_endereco ON vegra_pec.carcaca_pesagem (id_endereco_almoxarifado)
    WHERE id_endereco_almoxarifado IS NOT NULL;
CREATE INDEX carcaca_pesagem_endereco_b ON vegra_pec.carcaca_pesagem (id_endereco_almoxarifado_b)
    WHERE id_endereco_almoxarifado_b IS NOT NULL;
CREATE INDEX carcaca_pesagem_conta_corrente1 ON vegra_pec.carcaca_pesagem (sequencial_conta_corrente1)
    WHERE sequencial_conta_corrente1 IS NOT NULL;
CREATE INDEX carcaca_pesagem_conta_corrente2 ON vegra_pec.carcaca_pesagem (sequencial_conta_corrente2)
    WHERE sequencial_conta_corrente2 IS NOT NULL;

ALTER TABLE vegra_pec.registro_abate
    ADD CONSTRAINT registro_abate_carcaca_fk FOREIGN KEY (id_carcaca_pesagem)
        REFERENCES vegra_pec.carcaca_pesagem ON DELETE SET NULL;

-- Raw scale texts of one weighed half, appended in pieces. The log keeps the carcass id without a
-- foreign key: a reversal deletes the carcass record, never what the scale sent for it.
CREATE TABLE vegra_pec.carcaca_pesagem_log_balanca (
    id_carcaca_pesagem_log_balanca integer PRIMARY KEY,
    id_carcaca_pesagem             integer NOT NULL,
    banda                          smallint NOT NULL CHECK (banda IN (1, 2)),
    string_balanca                 text NOT NULL DEFAULT '',
    data_registro                  timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX carcaca_pesagem_log_balanca_carcaca ON vegra_pec.carcaca_pesagem_log_balanca (id_carcaca_pesagem);

-- Product stock entries (one per carcass half or shared by both halves).
CREATE TABLE vegra_ven.conta_corrente_produto (
    sequencial_conta_corrente integer PRIMARY KEY DEFAULT nextval('vegra_ven.sq_conta_corrente_produto'),
    id_carcaca_pesagem        integer REFERENCES vegra_pec.carcaca_pesagem ON DELETE SET NULL,
    sequencial_produto        integer REFERENCES vegra_ven.produto,
    codigo_almoxarifado       integer REFERENCES vegra_mat.almoxarifado,
    data_movimento            timestamp NOT NULL DEFAULT localtimestamp,
    tipo_movimento            varchar(1) NOT NULL DEFAULT 'E', -- E entry, S exit
    quantidade                numeric(12, 3) NOT NULL DEFAULT 0,
    peso                      numeric(12, 1) NOT NULL DEFAULT 0
);
CREATE INDEX conta_corrente_produto_carcaca ON vegra_ven.conta_corrente_produto (id_carcaca_pesagem);
CREATE INDEX conta_corrente_produto_produto ON vegra_ven.conta_corrente_produto (sequencial_produto);

ALTER TABLE vegra_pec.carcaca_pesagem
    ADD CONSTRAINT carcaca_pesagem_conta_corrente1_fk FOREIGN KEY (sequencial_conta_corrente1)
        REFERENCES vegra_ven.conta_corrente_produto,
    ADD CONSTRAINT carcaca_pesagem_conta_corrente2_fk FOREIGN KEY (sequencial_conta_corrente2)
        REFERENCES vegra_ven.conta_corrente_produto;
