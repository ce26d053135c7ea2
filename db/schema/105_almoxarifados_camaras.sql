-- Warehouses, cold chambers and the addresses inside them where carcasses hang.
--
-- Join keys: endereco_almoxarifado.id_camara = camara.id_camara; both carry codigo_almoxarifado.
-- A chamber's free room on a slaughter date is its capacidade minus the carcass records of that
-- date's lots addressed to it (carcaca_pesagem.id_endereco_almoxarifado).

CREATE SEQUENCE vegra_mat.sq_camara;
CREATE SEQUENCE vegra_mat.sq_endereco_almoxarifado;
CREATE SEQUENCE vegra_mat.sq_motivo_bloqueio_endereco;
CREATE SEQUENCE vegra_mat.sq_historico_bloqueio_endereco;

CREATE TABLE vegra_mat.almoxarifado (
    codigo_almoxarifado integer PRIMARY KEY,
    descricao           varchar(100) NOT NULL,
    codigo_empresa      integer NOT NULL REFERENCES vegra_fis.empresa,
    ativo               smallint NOT NULL DEFAULT 1
);
CREATE INDEX almoxarifado_codigo_empresa ON vegra_mat.almoxarifado (codigo_empresa);

-- The warehouses in use.
CREATE VIEW vegra_mat.v_almoxarifado AS
    SELECT a.codigo_almoxarifado, a.descricao, a.codigo_empresa
      FROM vegra_mat.almoxarifado a
     WHERE a.ativo = 1;

CREATE TABLE vegra_mat.camara (
    id_camara           integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_camara'),
    codigo_almoxarifado integer NOT NULL REFERENCES vegra_mat.almoxarifado,
    numero_camara       integer NOT NULL,
    descricao           varchar(100) NOT NULL,
    tipo_camara         varchar(1) NOT NULL, -- C carcass, S carcass in sequestration, others for other goods
    capacidade          integer NOT NULL DEFAULT 0, -- carcasses it holds
    ativo               smallint NOT NULL DEFAULT 1,
    UNIQUE (codigo_almoxarifado, numero_camara)
);

CREATE TABLE vegra_mat.endereco_almoxarifado (
    id_endereco_almoxarifado  integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_endereco_almoxarifado'),
    codigo_almoxarifado       integer NOT NULL REFERENCES vegra_mat.almoxarifado,
    id_camara                 integer REFERENCES vegra_mat.camara,
    descricao                 varchar(100) NOT NULL,
    busca                     varchar(30),            -- short search code
    ativo                     smallint NOT NULL DEFAULT 1,
    situacao                  varchar(1) NOT NULL DEFAULT 'L', -- L free, B blocked
    alocado                   smallint NOT NULL DEFAULT 0,
    tipo_endereco             varchar(1) NOT NULL DEFAULT 'C', -- U single, C collective
    numero_posicoes           integer NOT NULL DEFAULT 0,
    modo_armazenagem          varchar(1) NOT NULL DEFAULT 'C', -- C pieces, P pallets
    permite_misturar_produtos smallint NOT NULL DEFAULT 1
);
CREATE INDEX endereco_almoxarifado_almoxarifado ON vegra_mat.endereco_almoxarifado (codigo_almoxarifado, descricao);
CREATE INDEX endereco_almoxarifado_camara ON vegra_mat.endereco_almoxarifado (id_camara);

CREATE TABLE vegra_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_motivo_bloqueio_endereco'),
    descricao                   varchar(100) NOT NULL
);

CREATE TABLE vegra_mat.historico_bloqueio_endereco (
    id_historico_bloqueio_endereco integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_historico_bloqueio_endereco'),
    id_endereco_almoxarifado       integer NOT NULL REFERENCES vegra_mat.endereco_almoxarifado,
    id_motivo_bloqueio_endereco    integer REFERENCES vegra_mat.motivo_bloqueio_endereco,
    tipo                           varchar(1) NOT NULL, -- B blocked, D released
    data                           timestamp NOT NULL DEFAULT localtimestamp,
    usuario                        varchar(60) NOT NULL DEFAULT session_user
);
CREATE INDEX historico_bloqueio_endereco_endereco
    ON vegra_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);
