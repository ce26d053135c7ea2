-- Slaughter records: one per animal read at the slaughter line (badge, sequence, upstream
-- classification), taken by its carcass weighing record when the carcass is weighed; and the
-- RFID tags of its halves.
--
-- Join keys: registro_abate.id_lote_abate = lote_abate.id_lote_abate (with data_abate = the
-- lot's data); registro_abate.id_carcaca_pesagem = carcaca_pesagem.id_carcaca_pesagem (null until
-- weighed; the key is added with the carcass table); registro_abate.id_especie, id_tipificacao(_b),
-- id_tipificacao_carcaca, id_qualidade(_b), id_endereco_almoxarifado(_b), id_raca, id_idade,
-- id_destino_abate, id_ocorrencia_abate = the keys of their tables;
-- tag_rfid.id_registro_abate = registro_abate.id_registro_abate.

CREATE SEQUENCE vegra_pec.sq_registro_abate;
CREATE SEQUENCE vegra_pcp.sq_tag_rfid;

CREATE TABLE vegra_pec.registro_abate (
    id_registro_abate          integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_registro_abate'),
    codigo_empresa             integer NOT NULL REFERENCES vegra_fis.empresa,
    id_lote_abate              integer NOT NULL REFERENCES vegra_pec.lote_abate,
    data_abate                 date NOT NULL,
    sequencia_abate            integer NOT NULL,  -- the animal's place in the day's slaughter
    cracha                     varchar(30),       -- badge hung on the animal
    id_carcaca_pesagem         integer,           -- the carcass record that took it
    classificado               smallint NOT NULL DEFAULT 0,
    classificado_banda_b       smallint NOT NULL DEFAULT 0,
    classificado_dif           smallint,
    sequencia_classificacao    integer,
    data_classificacao         timestamp,
    data_class_banda_b         timestamp,
    id_especie                 integer REFERENCES vegra_pec.especie_gado,
    id_tipificacao             integer REFERENCES vegra_pec.tipificacao_gado,
    id_tipificacao_b           integer REFERENCES vegra_pec.tipificacao_gado,
    id_tipificacao_carcaca     integer REFERENCES vegra_pec.tipificacao_carcaca,
    id_qualidade               integer REFERENCES vegra_pec.qualidade_carcaca,
    id_qualidade_b             integer REFERENCES vegra_pec.qualidade_carcaca,
    id_endereco_almoxarifado   integer REFERENCES vegra_mat.endereco_almoxarifado,
    id_endereco_almoxarifado_b integer REFERENCES vegra_mat.endereco_almoxarifado,
    id_raca                    integer REFERENCES vegra_pec.raca,
    id_idade                   integer REFERENCES vegra_pec.idade,
    id_destino_abate           integer REFERENCES vegra_pec.destino_abate,
    id_ocorrencia_abate        integer REFERENCES vegra_pec.ocorrencia_abate,
    id_classificacao_auto      integer,           -- automatic classification, when a machine graded it
    id_classificacao_auto_b    integer,
    nomenclatura               varchar(60)        -- the slaughter line's name for the animal's class
);
CREATE INDEX registro_abate_lote ON vegra_pec.registro_abate (id_lote_abate, data_abate, sequencia_abate);
CREATE INDEX registro_abate_carcaca ON vegra_pec.registro_abate (id_carcaca_pesagem);
-- The records still waiting for their carcass, per company and day (classification gates).
CREATE INDEX registro_abate_pendente ON vegra_pec.registro_abate (codigo_empresa, data_abate, data_classificacao)
    WHERE id_carcaca_pesagem IS NULL;
-- Badge look-up: the first four characters identify the badge on the day.
CREATE INDEX registro_abate_cracha ON vegra_pec.registro_abate (data_abate, substr(cracha, 1, 4));

CREATE TABLE vegra_pcp.tag_rfid (
    id_tag_rfid       integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_tag_rfid'),
    id_registro_abate integer NOT NULL REFERENCES vegra_pec.registro_abate,
    banda             smallint NOT NULL, -- 1 or 2
    identificacao     varchar(60) NOT NULL
);
CREATE INDEX tag_rfid_registro ON vegra_pcp.tag_rfid (id_registro_abate, banda);
