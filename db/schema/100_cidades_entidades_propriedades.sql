-- Cities and postcodes, the plant's business partners (cattle owners, livestock advisors,
-- suppliers) and the farms the cattle come from.
--
-- Join keys used by every statement that reads these tables:
--   propriedade_rural.cep        = cep.cep             (a farm's postcode; outer: a farm may have none)
--   cep.codigo_cidade            = cidade.codigo       (the postcode's city; outer)
--   propriedade_rural.id_entidade = entidade.id_entidade (the farm's owner)
-- Postcodes are kept as their eight digits (79002000 for 79002-000).

CREATE SEQUENCE vegra_ven.sq_entidade;
CREATE SEQUENCE vegra_pec.sq_propriedade_rural;

CREATE TABLE vegra_fin.cidade (
    codigo      integer PRIMARY KEY, -- the IBGE municipality code
    descricao   varchar(100) NOT NULL,
    uf          varchar(2) NOT NULL  -- state code: MS, MT, GO...
);

CREATE TABLE vegra_fin.cep (
    cep           integer PRIMARY KEY,
    codigo_cidade integer NOT NULL REFERENCES vegra_fin.cidade,
    logradouro    varchar(150),
    bairro        varchar(100)
);
CREATE INDEX cep_codigo_cidade ON vegra_fin.cep (codigo_cidade);

CREATE TABLE vegra_ven.entidade (
    id_entidade        integer PRIMARY KEY DEFAULT nextval('vegra_ven.sq_entidade'),
    codigo_entidade    integer NOT NULL UNIQUE, -- the code the operator knows the partner by
    nome               varchar(150) NOT NULL,
    fantasia           varchar(150),
    cpf_cnpj           varchar(20),
    inscricao_estadual varchar(30),
    numero_rg          varchar(20),
    rg_orgao_emissor   varchar(20),
    data_nascimento    date,
    endereco           varchar(150),
    cep                integer REFERENCES vegra_fin.cep,
    e_mail             varchar(150),
    ativo              smallint NOT NULL DEFAULT 1
);
CREATE INDEX entidade_cep ON vegra_ven.entidade (cep);

CREATE TABLE vegra_pec.propriedade_rural (
    id_propriedade_rural integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_propriedade_rural'),
    descricao            varchar(150) NOT NULL, -- the farm's name
    id_entidade          integer NOT NULL REFERENCES vegra_ven.entidade,
    cep                  integer REFERENCES vegra_fin.cep,
    endereco             varchar(150),
    inscricao_estadual   varchar(30),
    numero_car           varchar(60), -- rural environmental registry
    incra                varchar(30),
    nirf                 varchar(30),
    ativo                smallint NOT NULL DEFAULT 1
);
CREATE INDEX propriedade_rural_id_entidade ON vegra_pec.propriedade_rural (id_entidade);
CREATE INDEX propriedade_rural_cep ON vegra_pec.propriedade_rural (cep);
