#pragma once

#include "core/model/unitEstabelecimento.h"

class TPacoteDados;

class TEstabelecimentoDAO {
public:
    virtual ~TEstabelecimentoDAO() = default;

    virtual int inserirEstabelecimento(const TEstabelecimento* estabelecimento) = 0;
    // The row whose cod_cnes_dv is codCnesDvAnterior (the establishment's own
    // code when empty) takes every field of the establishment, its code too.
    virtual int atualizarEstabSaude(const TEstabelecimento* estabelecimento,
                                    const QString& codCnesDvAnterior = QString()) = 0;
    virtual int deletaEstabelecimentos() = 0;
    // How many professional links and attendances (individual and
    // consolidated) name the establishment of that code.
    virtual int contarVinculos(const QString& codCnesDv) = 0;
    virtual Lista<TEstabelecimento> pesquisarEstabelecimentos(const QString& codMunicipio,
                                                              const QString& razaoSocial) = 0;
    virtual std::unique_ptr<TEstabelecimento> pesquisarCodDVEstabelecimento(const QString& codCnesDv) = 0;
    virtual Lista<TEstabelecimento> buscarEstabelecimento(const QString& codMunicipio, const QString& codCnesDv) = 0;
    virtual Lista<TEstabelecimento> buscarTodosEstabelecimento() = 0;
    virtual Lista<TEstabelecimento> pesquisarEstabelecimentoPorMunicipio(const QString& codigoMunicipio) = 0;
    // Every column of every establishment: the rows of the establishment exchange file.
    virtual TPacoteDados lerPacoteEstabelecimentos() = 0;
};
