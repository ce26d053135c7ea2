-- Integration registry: the external services the plant talks to (by name: ECOTRACE,
-- KORBANELAPI), their resources (endpoint paths) and the log of every exchange.
-- Join keys: integracao_recurso.id_integracao_api = integracao_api.id_integracao_api;
-- integracao_log.id_integracao_recurso = integracao_recurso.id_integracao_recurso.
--
-- senha is the service's credential: the station needs it in clear to authenticate, so it is
-- readable by the station's role and must never be written to a log.

CREATE SEQUENCE vegra_mat.sq_integracao_api;
CREATE SEQUENCE vegra_mat.sq_integracao_recurso;
CREATE SEQUENCE vegra_mat.sq_integracao_log;

CREATE TABLE vegra_mat.integracao_api (
    id_integracao_api integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_integracao_api'),
    nome              varchar(60) NOT NULL,
    url               varchar(500),
    usuario           varchar(100),
    senha             varchar(200)
);
CREATE INDEX integracao_api_nome ON vegra_mat.integracao_api (nome);

CREATE TABLE vegra_mat.integracao_recurso (
    id_integracao_recurso integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_integracao_recurso'),
    id_integracao_api     integer NOT NULL REFERENCES vegra_mat.integracao_api,
    nome_recurso          varchar(100) NOT NULL,
    stored_procedure      varchar(500), -- the resource's path
    UNIQUE (id_integracao_api, nome_recurso)
);

CREATE TABLE vegra_mat.integracao_log (
    id_integracao_log           integer PRIMARY KEY DEFAULT nextval('vegra_mat.sq_integracao_log'),
    id_integracao_recurso       integer REFERENCES vegra_mat.integracao_recurso,
    data_hora                   timestamp NOT NULL DEFAULT localtimestamp,
    identificador               varchar(200),
    chave                       numeric,
    chave_caracter              varchar(100),
    situacao                    varchar(30),
    json_envio                  text,
    json_retorno                text,
    mensagem_retorno            text,
    resolve_pendencia           smallint DEFAULT 0,
    id_korbanelapi_contingencia integer
);
CREATE INDEX integracao_log_recurso ON vegra_mat.integracao_log (id_integracao_recurso, data_hora);
