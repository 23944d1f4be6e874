/*
 * KORVA - Módulo Município
 * Initial data of a new installation, applied after the schema scripts.
 * No user is created here: the installer creates the first user itself,
 * with a random initial password that must be changed at the first login.
 */

/* ------------------------------------------------------------------------
 * Version record: program and schema version of this release. Must match
 * "versao" (and "versao_anterior") of about/about.xml.
 * ---------------------------------------------------------------------- */
INSERT INTO atualizacao_sistema (cod, versao_sistema, dt_versao_sistema, versao_banco)
VALUES (1, '1.0.1', '2026-12-17', '1.0.1');

/* ------------------------------------------------------------------------
 * Guarded interface items of the main window (frm 'FRMPRINCIPAL').
 *
 * The permission tree shows top items (cod_pai null), their children and
 * grandchildren in "ordem". Top items are the containers of the guarded
 * controls; the controls the permissions act on are, by componente/name:
 *   TMainMenu    ManutencaodeUsuario, AlterarSenha
 *   TJvXPButton  btMEAdicionar, btMEAlterar, btMEExcluir,
 *                btALAdicionar, btALAlterar, btALExcluir
 *   TSpeedButton btMEBuscarRequisicao, btALBuscarRequisicao
 *   TJvXPBar     barTulpe.Items[1..2], barMovimentoMensal.Items[0..2]
 *                (items 0 to 2 of the bar barProducaoMensal),
 *                barProducaoMensal.Items[4..5], barRelatorio.Items[0..12]
 *
 * The rows are inserted in cod_link order and the permissions read them in
 * stored order; the last TJvXPBar row read also decides the items that
 * follow every bar row (Mapa de Morbidade and Relatórios Gerais ...), so
 * "Arquivos BPA" (barRelatorio.Items[12]) is deliberately the last row.
 * ---------------------------------------------------------------------- */

/* Menu "Sistema" */
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (1, NULL, 'Sistema', 'TMainMenu', 'Sistema1', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (2, 1, 'Manutenção de Usuário', 'TMainMenu', 'ManutencaodeUsuario', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (3, 1, 'Alterar Senha', 'TMainMenu', 'AlterarSenha', 'FRMPRINCIPAL', 2);

/* Requisition entry pages (medium and high complexity) */
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (4, NULL, 'Requisições', 'TJvgPageControl', 'JvgPageControl1', 'FRMPRINCIPAL', 5);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (5, 4, 'Média Complexidade', 'TTabSheet', 'tsMediaComplexidade', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (6, 5, 'Adicionar', 'TJvXPButton', 'btMEAdicionar', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (7, 5, 'Alterar', 'TJvXPButton', 'btMEAlterar', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (8, 5, 'Excluir', 'TJvXPButton', 'btMEExcluir', 'FRMPRINCIPAL', 3);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (9, 5, 'Buscar Requisição', 'TSpeedButton', 'btMEBuscarRequisicao', 'FRMPRINCIPAL', 4);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (10, 4, 'Alta Complexidade', 'TTabSheet', 'tsAltaComplexidade', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (11, 10, 'Adicionar', 'TJvXPButton', 'btALAdicionar', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (12, 10, 'Alterar', 'TJvXPButton', 'btALAlterar', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (13, 10, 'Excluir', 'TJvXPButton', 'btALExcluir', 'FRMPRINCIPAL', 3);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (14, 10, 'Buscar Requisição', 'TSpeedButton', 'btALBuscarRequisicao', 'FRMPRINCIPAL', 4);

/* Bar "KORVA" */
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (15, NULL, 'KORVA', 'TJvXPBar', 'barTulpe', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (16, 15, 'Parâmetros do Sistema', 'TJvXPBar', 'barTulpe.Items[1]', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (17, 15, 'Banco de Dados', 'TJvXPBar', 'barTulpe.Items[2]', 'FRMPRINCIPAL', 2);

/* Bar "Produção Mensal" (its first three items keep the bar's former name) */
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (18, NULL, 'Produção Mensal', 'TJvXPBar', 'barProducaoMensal', 'FRMPRINCIPAL', 3);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (19, 18, 'Atendimento Consolidado', 'TJvXPBar', 'barMovimentoMensal.Items[0]', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (20, 18, 'Atendimento Individualizado', 'TJvXPBar', 'barMovimentoMensal.Items[1]', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (21, 18, 'Mapa de Procedência', 'TJvXPBar', 'barMovimentoMensal.Items[2]', 'FRMPRINCIPAL', 3);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (22, 18, 'Distribuir Requisição/Unidade', 'TJvXPBar', 'barProducaoMensal.Items[4]', 'FRMPRINCIPAL', 4);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (23, 18, 'Gerenciar Req. Recebidas', 'TJvXPBar', 'barProducaoMensal.Items[5]', 'FRMPRINCIPAL', 5);

/* Bar "Exportação" */
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (24, NULL, 'Exportação', 'TJvXPBar', 'barRelatorio', 'FRMPRINCIPAL', 4);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (25, 24, 'Relação Unidades/Municipios', 'TJvXPBar', 'barRelatorio.Items[0]', 'FRMPRINCIPAL', 1);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (26, 24, 'Conferência', 'TJvXPBar', 'barRelatorio.Items[1]', 'FRMPRINCIPAL', 2);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (27, 24, 'Faturamento Apresentado', 'TJvXPBar', 'barRelatorio.Items[2]', 'FRMPRINCIPAL', 3);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (28, 24, 'Município Atendimento', 'TJvXPBar', 'barRelatorio.Items[3]', 'FRMPRINCIPAL', 4);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (29, 24, 'Fatur. Munic. Atend. x Residência', 'TJvXPBar', 'barRelatorio.Items[4]', 'FRMPRINCIPAL', 5);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (30, 24, 'Resumo de Req. Recebidas', 'TJvXPBar', 'barRelatorio.Items[5]', 'FRMPRINCIPAL', 6);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (31, 24, 'Requisições Não Utilizadas', 'TJvXPBar', 'barRelatorio.Items[6]', 'FRMPRINCIPAL', 7);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (32, 24, 'Req. por Unidade Distribuída', 'TJvXPBar', 'barRelatorio.Items[7]', 'FRMPRINCIPAL', 8);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (33, 24, 'Emitir Capa de Controle', 'TJvXPBar', 'barRelatorio.Items[8]', 'FRMPRINCIPAL', 9);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (34, 24, 'Imprimir Faixas de Requisições', 'TJvXPBar', 'barRelatorio.Items[9]', 'FRMPRINCIPAL', 10);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (35, 24, 'Datasus', 'TJvXPBar', 'barRelatorio.Items[10]', 'FRMPRINCIPAL', 11);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (36, 24, 'Produção por Req. Rec. e Distrib.', 'TJvXPBar', 'barRelatorio.Items[11]', 'FRMPRINCIPAL', 12);
INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem)
VALUES (37, 24, 'Arquivos BPA', 'TJvXPBar', 'barRelatorio.Items[12]', 'FRMPRINCIPAL', 13);

/* ------------------------------------------------------------------------
 * Administrators' group, allowed every guarded item. Its key comes from
 * the generator; the installer puts the first user into it by description.
 * ---------------------------------------------------------------------- */
INSERT INTO grupos (descricao) VALUES ('ADMINISTRADORES');

INSERT INTO permissao (cod_grupo, cod_link)
SELECT g.cod_grupo, l.cod_link
  FROM grupos g
 CROSS JOIN link l
 WHERE g.descricao = 'ADMINISTRADORES'
 ORDER BY l.cod_link;

/* ------------------------------------------------------------------------
 * States (sample data).
 * cod_uf is the state code that begins the municipality codes.
 * ---------------------------------------------------------------------- */
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('16', 'AMAPA', 'AP');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('27', 'ALAGOAS', 'AL');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('31', 'MINAS GERAIS', 'MG');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('33', 'RIO DE JANEIRO', 'RJ');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('35', 'SAO PAULO', 'SP');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('41', 'PARANA', 'PR');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('43', 'RIO GRANDE DO SUL', 'RS');
INSERT INTO estado (cod_uf, descricao_uf, sigla_uf) VALUES ('53', 'DISTRITO FEDERAL', 'DF');

/* ------------------------------------------------------------------------
 * Municipalities (sample data: a handful of real IBGE municipalities;
 * codigo_dv is the six-digit codigo followed by its check digit).
 * ---------------------------------------------------------------------- */
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('1600303', 'MACAPA', 'A', '160030');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('2700300', 'ARAPIRACA', 'A', '270030');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('2704302', 'MACEIO', 'A', '270430');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('3106200', 'BELO HORIZONTE', 'A', '310620');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('3304557', 'RIO DE JANEIRO', 'A', '330455');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('3509502', 'CAMPINAS', 'A', '350950');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('3550308', 'SAO PAULO', 'A', '355030');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('4106902', 'CURITIBA', 'A', '410690');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('4314902', 'PORTO ALEGRE', 'A', '431490');
INSERT INTO municipio (codigo_dv, descricao, situacao, codigo) VALUES ('5300108', 'BRASILIA', 'A', '530010');

/* ------------------------------------------------------------------------
 * Health units (sample data: illustrative units, not entries of the
 * national register). Like the state's health-unit list, they hold the
 * municipality by its code with check digit; cod_cnes is the first six
 * characters of cod_cnes_dv.
 * ---------------------------------------------------------------------- */
INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus, ind_ceo)
VALUES ('9990011', '999001', '2704302', 'SECRETARIA MUNICIPAL DE SAUDE DE MACEIO', 'UNIDADE BASICA DE SAUDE CENTRO', '9990011', 'N');
INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus, ind_ceo)
VALUES ('9990021', '999002', '2704302', 'SECRETARIA MUNICIPAL DE SAUDE DE MACEIO', 'CENTRO DE ESPECIALIDADES ODONTOLOGICAS', '9990021', 'S');
INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus, ind_ceo)
VALUES ('9990031', '999003', '2700300', 'SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA', 'UNIDADE BASICA DE SAUDE JARDIM', '9990031', 'N');
INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus, ind_ceo)
VALUES ('9990041', '999004', '3550308', 'SECRETARIA MUNICIPAL DA SAUDE DE SAO PAULO', 'HOSPITAL MUNICIPAL MODELO', '9990041', 'N');

/* ------------------------------------------------------------------------
 * Reference tables (sample data: a few rows of each national table, so
 * that the searches and pages have something to show; the national-table
 * update brings the full tables).
 * ---------------------------------------------------------------------- */

/* CID chapters and diseases, with the national table's audit values. */
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (1, 'Algumas doenças infecciosas e parasitárias');
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (4, 'Doenças endócrinas, nutricionais e metabólicas');
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (9, 'Doenças do aparelho circulatório');
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (10, 'Doenças do aparelho respiratório');
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (11, 'Doenças do aparelho digestivo');
INSERT INTO cid_capitulo (capitulo, descricao) VALUES (21, 'Fatores que influenciam o estado de saúde e o contato com os serviços de saúde');

INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (1, 'A00', 1, 'Cólera', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (2, 'A09', 1, 'Diarréia e gastroenterite de origem infecciosa presumível', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (3, 'B01', 1, 'Varicela [catapora]', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (4, 'E11', 4, 'Diabetes mellitus não-insulino-dependente', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (5, 'I10', 9, 'Hipertensão essencial (primária)', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (6, 'J00', 10, 'Nasofaringite aguda [resfriado comum]', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (7, 'K02', 11, 'Cárie dentária', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (8, 'K021', 11, 'Cáries da dentina', '', 'N', 'S', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (9, 'K05', 11, 'Gengivite e doenças periodontais', '', 'S', 'N', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');
INSERT INTO cid (id, codigo, capitulo, descricao, opc, categoria, subcategoria, restricao_sexo, agravo, usuario_inc, usuario_alt, datahora_inc, datahora_alt)
VALUES (10, 'Z000', 21, 'Exame médico geral', '', 'N', 'S', 'I', '0', 'SYSDBA', 'SYSDBA', TIMESTAMP '2008-03-01 00:00', TIMESTAMP '2008-03-01 00:00');

/* Modalities, registration instruments and hierarchy levels. */
INSERT INTO modalidade (codigo, descricao, status, cod_having) VALUES ('01', 'Ambulatorial', 'A', 1);
INSERT INTO modalidade (codigo, descricao, status, cod_having) VALUES ('02', 'Hospitalar', 'A', 1);
INSERT INTO modalidade (codigo, descricao, status, cod_having) VALUES ('03', 'Hospital Dia', 'A', 1);
INSERT INTO registro (codigo, descricao, status, cod_having) VALUES ('01', 'BPA (Consolidado)', 'A', 1);
INSERT INTO registro (codigo, descricao, status, cod_having) VALUES ('02', 'BPA (Individualizado)', 'A', 1);
INSERT INTO registro (codigo, descricao, status, cod_having) VALUES ('03', 'AIH (Proc. Principal)', 'A', 1);
INSERT INTO nivel_hierarquia (codigo, descricao) VALUES ('01', 'Atenção Básica');
INSERT INTO nivel_hierarquia (codigo, descricao) VALUES ('02', 'Média Complexidade');
INSERT INTO nivel_hierarquia (codigo, descricao) VALUES ('03', 'Alta Complexidade');

/* Procedure relations: the diseases, modalities and hierarchy levels of the
   primary-care consultation (0301010064), the urgency attendance
   (0301060037) and a dental restoration (0307010031). The registration
   instruments and occupations of the procedures come with the procedures. */
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010064', 'E11');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010064', 'I10');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010064', 'J00');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0307010031', 'K02');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0307010031', 'K021');
INSERT INTO procedimento_cid_secundario (cod_procedimento, cod_cid) VALUES ('0301010064', 'Z000');
INSERT INTO procedimento_modalidade (cod_procedimento, cod_modalidade, cod_having) VALUES ('0301010064', '01', 1);
INSERT INTO procedimento_modalidade (cod_procedimento, cod_modalidade, cod_having) VALUES ('0301060037', '01', 1);
INSERT INTO procedimento_modalidade (cod_procedimento, cod_modalidade, cod_having) VALUES ('0307010031', '01', 1);
INSERT INTO procedimento_nivel_hierarquia (cod_procedimento, cod_nivel_hierarquia) VALUES ('0301010064', '01');
INSERT INTO procedimento_nivel_hierarquia (cod_procedimento, cod_nivel_hierarquia) VALUES ('0301060037', '02');
INSERT INTO procedimento_nivel_hierarquia (cod_procedimento, cod_nivel_hierarquia) VALUES ('0307010031', '01');

/* Code tables of the attendance entry. */
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (1, 'ELETIVO', '01');
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (2, 'URGÊNCIA', '02');
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (3, 'ACIDENTE NO LOCAL DE TRABALHO OU A SERVIÇO DA EMPRESA', '03');
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (4, 'ACIDENTE NO TRAJETO PARA O TRABALHO', '04');
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (5, 'OUTROS TIPOS DE ACIDENTE DE TRÂNSITO', '05');
INSERT INTO tipo_atendimento (cod, descricao, cod_valido) VALUES (6, 'OUTROS TIPOS DE LESÕES E ENVENENAMENTOS', '06');
INSERT INTO saida_paciente (cod, descricao) VALUES ('01', 'ALTA');
INSERT INTO saida_paciente (cod, descricao) VALUES ('02', 'PERMANÊNCIA');
INSERT INTO saida_paciente (cod, descricao) VALUES ('03', 'TRANSFERÊNCIA');
INSERT INTO saida_paciente (cod, descricao) VALUES ('04', 'ÓBITO');
INSERT INTO tipo_tratamento (cod, descricao) VALUES ('01', 'PRIMEIRA CONSULTA ODONTOLÓGICA PROGRAMÁTICA');
INSERT INTO tipo_tratamento (cod, descricao) VALUES ('02', 'TRATAMENTO CONCLUÍDO');
INSERT INTO tipo_tratamento (cod, descricao) VALUES ('03', 'MANUTENÇÃO');
INSERT INTO tipo_demanda (cod, descricao) VALUES ('01', 'DEMANDA ESPONTÂNEA');
INSERT INTO tipo_demanda (cod, descricao) VALUES ('02', 'DEMANDA PROGRAMADA');
INSERT INTO estado_nutricional (cod, descricao) VALUES ('01', 'EUTRÓFICO');
INSERT INTO estado_nutricional (cod, descricao) VALUES ('02', 'BAIXO PESO');
INSERT INTO estado_nutricional (cod, descricao) VALUES ('03', 'SOBREPESO');
INSERT INTO estado_nutricional (cod, descricao) VALUES ('04', 'OBESIDADE');
INSERT INTO tratamento_tfd (cod, descricao) VALUES ('01', 'TFD INTERMUNICIPAL');
INSERT INTO tratamento_tfd (cod, descricao) VALUES ('02', 'TFD INTERESTADUAL');
INSERT INTO raca_cor (cod, descricao) VALUES ('01', 'BRANCA');
INSERT INTO raca_cor (cod, descricao) VALUES ('02', 'PRETA');
INSERT INTO raca_cor (cod, descricao) VALUES ('03', 'PARDA');
INSERT INTO raca_cor (cod, descricao) VALUES ('04', 'AMARELA');
INSERT INTO raca_cor (cod, descricao) VALUES ('05', 'INDÍGENA');
INSERT INTO raca_cor (cod, descricao) VALUES ('99', 'SEM INFORMAÇÃO');
INSERT INTO atividade (codigo, descricao) VALUES ('01', 'ATENDIMENTO INDIVIDUAL');
INSERT INTO atividade (codigo, descricao) VALUES ('02', 'ATENDIMENTO EM GRUPO');
INSERT INTO atividade (codigo, descricao) VALUES ('03', 'VISITA DOMICILIAR');
INSERT INTO faixa_etaria (codigo, descricao, tip_requisicao) VALUES ('01', '0 A 11 ANOS', 'P');
INSERT INTO faixa_etaria (codigo, descricao, tip_requisicao) VALUES ('02', '12 A 59 ANOS', 'P');
INSERT INTO faixa_etaria (codigo, descricao, tip_requisicao) VALUES ('03', '60 ANOS OU MAIS', 'P');
INSERT INTO secretaria_municipal (mun_res2, nemp2) VALUES ('2704302', 'SECRETARIA MUNICIPAL DE SAUDE DE MACEIO');
INSERT INTO secretaria_municipal (mun_res2, nemp2) VALUES ('2700300', 'SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA');
INSERT INTO secretaria_municipal (mun_res2, nemp2) VALUES ('3550308', 'SECRETARIA MUNICIPAL DA SAUDE DE SAO PAULO');

/* Attendance groups and programs. */
INSERT INTO grupo_atendimento (cod, descricao) VALUES (1, 'HIPERTENSÃO E DIABETES');
INSERT INTO grupo_atendimento (cod, descricao) VALUES (2, 'SAÚDE DA MULHER');
INSERT INTO grupo_atendimento (cod, descricao) VALUES (3, 'SAÚDE BUCAL');
INSERT INTO programa (cod, descricao) VALUES (1, 'HIPERDIA');
INSERT INTO programa (cod, descricao) VALUES (2, 'PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO');
INSERT INTO programa (cod, descricao) VALUES (3, 'BRASIL SORRIDENTE');

/* Procedure groups and subgroups. */
INSERT INTO grupo (codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt)
VALUES ('01', 'Ações de promoção e prevenção em saúde', 1, 'SYSDBA', TIMESTAMP '2008-01-01 00:00', 'ADMIN', TIMESTAMP '2008-01-01 00:00');
INSERT INTO grupo (codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt)
VALUES ('02', 'Procedimentos com finalidade diagnóstica', 2, 'SYSDBA', TIMESTAMP '2008-01-01 00:00', 'ADMIN', TIMESTAMP '2008-01-01 00:00');
INSERT INTO grupo (codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt)
VALUES ('03', 'Procedimentos clínicos', 3, 'SYSDBA', TIMESTAMP '2008-01-01 00:00', 'ADMIN', TIMESTAMP '2008-01-01 00:00');
INSERT INTO grupo (codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt)
VALUES ('04', 'Procedimentos cirúrgicos', 4, 'SYSDBA', TIMESTAMP '2008-01-01 00:00', 'ADMIN', TIMESTAMP '2008-01-01 00:00');
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('01', '01', 'Ações coletivas/individuais em saúde', 1);
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('01', '02', 'Vigilância em saúde', 2);
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('02', '01', 'Coleta de material', 3);
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('02', '02', 'Diagnóstico em laboratório clínico', 4);
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('03', '01', 'Consultas / Atendimentos / Acompanhamentos', 5);
INSERT INTO subgrupo_procedimento (cod_grupo, codigo, descricao, id) VALUES ('03', '07', 'Tratamentos odontológicos', 6);

/* Services and classifications, street types and postal codes. */
INSERT INTO voq_servico_classificacao (cod_servico, cod_classificacao, dsc_classificacao) VALUES (114, 1, 'ATENÇÃO BÁSICA EM SAÚDE BUCAL');
INSERT INTO voq_servico_classificacao (cod_servico, cod_classificacao, dsc_classificacao) VALUES (114, 2, 'ESPECIALIDADES ODONTOLÓGICAS');
INSERT INTO voq_servico_classificacao (cod_servico, cod_classificacao, dsc_classificacao) VALUES (159, 1, 'SAÚDE DA FAMÍLIA');
INSERT INTO voq_procedimento_servicoclass (cod_procedimento, cod_servico, cod_classificacao) VALUES ('0307010031', 114, 1);
INSERT INTO voq_procedimento_servicoclass (cod_procedimento, cod_servico, cod_classificacao) VALUES ('0307010031', 114, 2);
INSERT INTO voq_procedimento_servicoclass (cod_procedimento, cod_servico, cod_classificacao) VALUES ('0301010064', 159, 1);
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (3, 'ALAMEDA', 'AL', 'A');
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (8, 'AVENIDA', 'AV', 'A');
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (65, 'PRAÇA', 'PCA', 'A');
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (81, 'RUA', 'R', 'A');
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (100, 'TRAVESSA', 'TV', 'A');
INSERT INTO voq_tipo_logradouro (cod_tipo_logradouro, dsc_tipo_logradouro, dsc_tipo_logradouro_abreviacao, dsc_situacao_registro) VALUES (990, 'RUELA', 'RL', 'I');
INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('57020000', '270430');
INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('57300000', '270030');
INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('01001000', '355030');
INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('30130000', '310620');
INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('70040000', '530010');

COMMIT;

/* ------------------------------------------------------------------------
 * National tables (sample data: a few real-shaped rows of the occupation
 * and procedure tables, so that the program can be tried before the first
 * national-table update replaces them). Age limits in months; 9999/9999 no
 * limit. Instruments 01 (consolidated BPA) and 02 (individualized BPA) are
 * the ones the attendance pages record; 03 (AIH) is not.
 * ---------------------------------------------------------------------- */

INSERT INTO cbo (codigo, descricao) VALUES ('221205', 'BIOMÉDICO');
INSERT INTO cbo (codigo, descricao) VALUES ('223208', 'CIRURGIÃO DENTISTA - CLÍNICO GERAL');
INSERT INTO cbo (codigo, descricao) VALUES ('223293', 'CIRURGIÃO-DENTISTA DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA');
INSERT INTO cbo (codigo, descricao) VALUES ('223505', 'ENFERMEIRO');
INSERT INTO cbo (codigo, descricao) VALUES ('225124', 'MÉDICO PEDIATRA');
INSERT INTO cbo (codigo, descricao) VALUES ('225125', 'MÉDICO CLÍNICO');
INSERT INTO cbo (codigo, descricao) VALUES ('225142', 'MÉDICO DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA');
INSERT INTO cbo (codigo, descricao) VALUES ('225250', 'MÉDICO GINECOLOGISTA E OBSTETRA');
INSERT INTO cbo (codigo, descricao) VALUES ('322205', 'TÉCNICO DE ENFERMAGEM');
INSERT INTO cbo (codigo, descricao) VALUES ('322405', 'TÉCNICO EM SAÚDE BUCAL');
INSERT INTO cbo (codigo, descricao) VALUES ('322430', 'AUXILIAR EM SAÚDE BUCAL');
INSERT INTO cbo (codigo, descricao) VALUES ('352210', 'AGENTE DE SAÚDE PÚBLICA');
INSERT INTO cbo (codigo, descricao) VALUES ('515105', 'AGENTE COMUNITÁRIO DE SAÚDE');

INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0101010010', 0, 'N', 'ATIVIDADE EDUCATIVA / ORIENTAÇÃO EM GRUPO NA ATENÇÃO BÁSICA', '01', '01', '01',
    '1', 0.00, 0, 0, 0.00, 9999, 9999, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'N');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0101020058', 0, 'N', 'APLICAÇÃO TÓPICA DE FLÚOR (INDIVIDUAL POR SESSÃO)', '01', '01', '01',
    '1', 0.00, 0, 0, 0.00, 0, 1560, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0102010056', 0, 'N', 'ATIVIDADES EDUCATIVAS PARA O SETOR REGULADO', '01', '02', '01',
    '1', 0.00, 0, 0, 0.00, 9999, 9999, '01', 'N', 'N', 'N', 'N', 'N', 0, '0', 'N');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0102010072', 0, 'N', 'CADASTRO DE ESTABELECIMENTOS SUJEITOS À VIGILÂNCIA SANITÁRIA', '01', '02', '01',
    '1', 0.00, 0, 0, 0.00, 9999, 9999, '01', 'N', 'N', 'N', 'N', 'N', 0, '0', 'N');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0202010473', 0, 'N', 'DOSAGEM DE GLICOSE', '02', '02', '01',
    '2', 1.85, 0, 0, 1.85, 0, 1560, '06', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0202020380', 0, 'N', 'HEMOGRAMA COMPLETO', '02', '02', '01',
    '2', 4.11, 0, 0, 4.11, 0, 1560, '06', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0203010019', 0, 'N', 'EXAME CITOPATOLÓGICO CÉRVICO-VAGINAL/MICROFLORA', '02', '03', '01',
    '2', 6.97, 0, 0, 6.97, 144, 1560, '06', 'F', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0301010030', 0, 'N', 'CONSULTA DE PROFISSIONAIS DE NÍVEL SUPERIOR NA ATENÇÃO BÁSICA (EXCETO MÉDICO)', '03', '01', '01',
    '1', 0.00, 0, 0, 0.00, 0, 1560, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0301010064', 0, 'N', 'CONSULTA MÉDICA EM ATENÇÃO BÁSICA', '03', '01', '01',
    '1', 0.00, 0, 0, 0.00, 0, 1560, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0301010110', 0, 'N', 'CONSULTA PRÉ-NATAL', '03', '01', '01',
    '1', 0.00, 0, 0, 0.00, 120, 720, '01', 'F', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0301060037', 0, 'N', 'ATENDIMENTO DE URGÊNCIA EM ATENÇÃO BÁSICA', '03', '01', '01',
    '1', 0.00, 0, 0, 0.00, 9999, 9999, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'N');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0303010037', 0, 'N', 'TRATAMENTO DE OUTRAS DOENÇAS BACTERIANAS', '03', '03', '01',
    '2', 0.00, 0, 0, 0.00, 0, 1560, '06', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0307010023', 0, 'N', 'RESTAURAÇÃO DE DENTE DECÍDUO', '03', '07', '01',
    '1', 0.00, 0, 0, 0.00, 0, 156, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');
INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,
    complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,
    exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)
VALUES ('0307010031', 0, 'N', 'RESTAURAÇÃO DE DENTE PERMANENTE ANTERIOR COM RESINA COMPOSTA', '03', '07', '01',
    '1', 0.00, 0, 0, 0.00, 72, 1560, '01', 'I', 'N', 'N', 'N', 'N', 0, '0', 'S');

INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0101010010', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0101020058', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0101020058', '02', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0102010056', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0102010072', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0202010473', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0202020380', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0203010019', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301010030', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301010030', '02', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301010064', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301010064', '02', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301010110', '02', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301060037', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0301060037', '02', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0303010037', '03', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0307010023', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0307010031', '01', 201001);
INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES ('0307010031', '02', 201001);

INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101010010', '223505');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101010010', '225142');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101010010', '515105');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101010010', '223208');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101020058', '223208');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101020058', '223293');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0101020058', '322405');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0202010473', '221205');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0202020380', '221205');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0203010019', '221205');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010030', '223505');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010030', '223208');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010064', '225124');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010064', '225125');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010064', '225142');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010110', '223505');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010110', '225142');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301010110', '225250');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301060037', '225125');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0301060037', '225142');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0303010037', '225125');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0307010023', '223208');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0307010023', '223293');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0307010031', '223208');
INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0307010031', '223293');

INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010110', 'Z340');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010110', 'Z348');
INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES ('0301010110', 'Z349');

COMMIT;
