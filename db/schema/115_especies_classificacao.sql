-- Species of cattle and the classification tables of a carcass: typification of cattle (shown as
-- "Destino"), carcass typification, quality, breed, age, market/destination, occurrence, weight
-- classes, and the products a species is stocked as.
--
-- Join keys: especie_gado.sequencial_produto = produto.sequencial_produto;
-- especie_gado.id_genero = genero.id_genero (ages allowed through genero_idade);
-- especie_gado.id_grupo_especie = grupo_especie.id_grupo_especie (tare per group and company).

CREATE SEQUENCE vegra_ven.sq_produto;
CREATE SEQUENCE vegra_pec.sq_especie_gado;
CREATE SEQUENCE vegra_pec.sq_classificacao_pesagem;

CREATE TABLE vegra_ven.produto (
    sequencial_produto integer PRIMARY KEY DEFAULT nextval('vegra_ven.sq_produto'),
    codigo_produto     varchar(30) NOT NULL UNIQUE,
    descricao          varchar(150) NOT NULL,
    ativo              smallint NOT NULL DEFAULT 1
);

CREATE TABLE vegra_pec.genero (
    id_genero integer PRIMARY KEY,
    descricao varchar(60) NOT NULL
);

CREATE TABLE vegra_pec.idade (
    id_idade  integer PRIMARY KEY,
    descricao varchar(60) NOT NULL
);

CREATE TABLE vegra_pec.genero_idade (
    id_genero integer NOT NULL REFERENCES vegra_pec.genero,
    id_idade  integer NOT NULL REFERENCES vegra_pec.idade,
    PRIMARY KEY (id_genero, id_idade)
);

CREATE TABLE vegra_pec.grupo_especie (
    id_grupo_especie integer PRIMARY KEY,
    descricao        varchar(60) NOT NULL
);

CREATE TABLE vegra_pec.especie_gado (
    id_especie_gado    integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_especie_gado'),
    descricao          varchar(60) NOT NULL,
    sexo               varchar(1) NOT NULL,                -- M, F
    pesagem            varchar(1) NOT NULL DEFAULT 'D',    -- U weighed once, D in two halves
    peso_minimo        numeric(7, 1) NOT NULL DEFAULT 0,   -- kg; a weighing must be above it
    ativo              smallint NOT NULL DEFAULT 1,
    id_genero          integer REFERENCES vegra_pec.genero,
    id_grupo_especie   integer REFERENCES vegra_pec.grupo_especie,
    sequencial_produto integer REFERENCES vegra_ven.produto,
    CHECK (pesagem IN ('U', 'D'))
);

CREATE TABLE vegra_pec.tara_grupo_especie (
    id_grupo_especie integer NOT NULL REFERENCES vegra_pec.grupo_especie,
    codigo_empresa   integer NOT NULL REFERENCES vegra_fis.empresa,
    tara             numeric(7, 1) NOT NULL,
    PRIMARY KEY (id_grupo_especie, codigo_empresa)
);

CREATE TABLE vegra_pec.raca (
    id_raca   integer PRIMARY KEY,
    descricao varchar(60) NOT NULL
);

CREATE TABLE vegra_pec.ocorrencia_abate (
    id_ocorrencia_abate integer PRIMARY KEY,
    descricao           varchar(100) NOT NULL
);

-- Slaughter destinations: the lot's destination and, with tipo_destino D, the markets a carcass
-- is classified for.
CREATE TABLE vegra_pec.destino_abate (
    id_destino_abate integer PRIMARY KEY,
    sigla            varchar(10) NOT NULL,
    descricao        varchar(100) NOT NULL,
    tipo_destino     varchar(1) NOT NULL DEFAULT 'D',
    ativo            smallint DEFAULT 1
);

CREATE TABLE vegra_pec.tipificacao_gado (
    id_tipificacao_gado   integer PRIMARY KEY,
    descricao             varchar(60) NOT NULL,
    sigla                 varchar(2),
    desconto              numeric(5, 2) NOT NULL DEFAULT 0,
    graxaria              smallint NOT NULL DEFAULT 0, -- 1: the carcass goes to rendering
    padrao                smallint NOT NULL DEFAULT 0, -- 1: offered first
    gera_quarteio_virtual smallint NOT NULL DEFAULT 0,
    ativo                 smallint NOT NULL DEFAULT 1
);

CREATE TABLE vegra_pec.tipificacao_carcaca (
    id_tipificacao_carcaca integer PRIMARY KEY,
    descricao              varchar(60) NOT NULL,
    ativo                  smallint NOT NULL DEFAULT 1
);

CREATE TABLE vegra_pec.qualidade_carcaca (
    id_qualidade_carcaca integer PRIMARY KEY,
    descricao            varchar(60) NOT NULL
);

-- Weight classes of a species and company; both bounds inclusive, kg of the whole carcass.
CREATE TABLE vegra_pec.classificacao_pesagem (
    id_classificacao_pesagem integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_classificacao_pesagem'),
    descricao                varchar(60) NOT NULL,
    peso_inicial             numeric(7, 1) NOT NULL,
    peso_final               numeric(7, 1) NOT NULL,
    codigo_empresa           integer NOT NULL REFERENCES vegra_fis.empresa,
    id_especie_gado          integer NOT NULL REFERENCES vegra_pec.especie_gado,
    renegociar               smallint NOT NULL DEFAULT 0,
    ativo                    smallint NOT NULL DEFAULT 1,
    rastreado                smallint NOT NULL DEFAULT 0 -- 1: a class of traced cattle (its lines stay off the tape's catch-up)
);
CREATE INDEX classificacao_pesagem_especie
    ON vegra_pec.classificacao_pesagem (id_especie_gado, codigo_empresa, peso_inicial);
