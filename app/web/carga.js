// Reading a catalogue's five files for the page, from files the user picked
// or dropped or from a folder of this same site: the bytes read are told as
// they come, the size is checked before reading and stops the reading at the
// limit, a server that stops answering is given up after a while, and a
// request cancelled (the user asked for another catalogue) leaves nothing
// behind. Every refusal is a QuilvarCarga.Recusa whose message says why.
'use strict';

window.QuilvarCarga = (function () {
  const NOMES = ['serv.txt', 'ltbds.txt', 'lstbds.txt', 'Lig_Int.txt', 'Inicio.txt'];
  // The files live in the program's memory, which cannot pass 2 GB.
  const LIMITE = 256 * 1024 * 1024;
  // A server that sends nothing for this long is given up (the tests shorten it).
  const ESPERA_MS = window.quilvarEsperaMs || 20000;
  // The answers taken as a catalogue's text; any other (an HTML page) is refused.
  const TIPOS = ['', 'text/plain', 'application/octet-stream'];

  class Recusa extends Error {}

  const grande = () => new Recusa('o catálogo passa de 256 MB, o máximo desta página');

  // The bytes of a stream, told to `progresso(lidos)` as they come; `antes`
  // bytes of the catalogue are already read. `vigia` is called on each piece.
  async function leTudo(stream, antes, sinal, progresso, vigia) {
    const leitor = stream.getReader();
    const partes = [];
    let lidos = 0;
    try {
      for (;;) {
        const {done, value} = await leitor.read();
        sinal.throwIfAborted();
        if (done) break;
        lidos += value.byteLength;
        if (antes + lidos > LIMITE) throw grande();
        partes.push(value);
        if (vigia) vigia();
        progresso(lidos);
      }
    } catch (e) {
      leitor.cancel().catch(() => {});
      throw e;
    }
    const bytes = new Uint8Array(lidos);
    let onde = 0;
    for (const p of partes) {
      bytes.set(p, onde);
      onde += p.byteLength;
    }
    return bytes;
  }

  function faltam(lidos) {
    return NOMES.filter((n) => ![...lidos.keys()].some((k) => k.toLowerCase() === n.toLowerCase()));
  }

  // The five catalogue files among those given, whatever their letter case;
  // of two with the same name the one least deep in the folder wins.
  // `progresso({nome, lidos, total})` is told as they are read.
  async function dosFicheiros(ficheiros, sinal, progresso) {
    const escolhidos = new Map();
    const profundidade = new Map();
    for (const f of ficheiros) {
      const caminho = f.webkitRelativePath || f.name;
      const fundo = caminho.split('/').length;
      const chave = f.name.toLowerCase();
      if (!NOMES.some((n) => n.toLowerCase() === chave)) continue;
      if (profundidade.has(chave) && profundidade.get(chave) <= fundo) continue;
      profundidade.set(chave, fundo);
      escolhidos.set(chave, f);
    }
    let total = 0;
    for (const f of escolhidos.values()) total += f.size;
    if (total > LIMITE) throw grande();
    const lidos = new Map();
    let antes = 0;
    for (const f of escolhidos.values()) {
      let bytes;
      try {
        bytes = await leTudo(f.stream(), antes, sinal, (n) => progresso({nome: f.name, lidos: n, total: f.size}));
      } catch (e) {
        if (e instanceof Recusa || sinal.aborted) throw e;
        throw new Recusa('não foi possível ler ' + f.name);
      }
      antes += bytes.byteLength;
      lidos.set(f.name, bytes);
    }
    return {ficheiros: lidos, faltam: faltam(lidos)};
  }

  // One file of the site: its bytes, or null when the server has none by
  // that name. A redirect to another site is a network error (same-origin).
  async function pedeUm(url, nome, antes, sinal, progresso) {
    const local = new AbortController();
    const cancela = () => local.abort();
    sinal.addEventListener('abort', cancela);
    let expirou = false;
    let relogio = 0;
    const vigia = () => {
      clearTimeout(relogio);
      relogio = setTimeout(() => {
        expirou = true;
        local.abort();
      }, ESPERA_MS);
    };
    vigia();
    try {
      const resposta = await fetch(url, {mode: 'same-origin', credentials: 'same-origin', signal: local.signal});
      if (resposta.status === 404 || resposta.status === 410) return null;
      if (!resposta.ok) throw new Recusa('o servidor respondeu ' + resposta.status + ' ao pedir ' + nome);
      if (new URL(resposta.url).origin !== location.origin)
        throw new Recusa(nome + ' veio de outro sítio');
      const tipo = (resposta.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
      if (!TIPOS.includes(tipo))
        throw new Recusa('o servidor deu ' + tipo + ' em vez do texto de ' + nome);
      // Compressed, the length given is not the length read.
      const comprimido = resposta.headers.has('Content-Encoding');
      const tamanho = comprimido ? null : Number(resposta.headers.get('Content-Length')) || null;
      if (tamanho !== null && antes + tamanho > LIMITE) throw grande();
      return await leTudo(resposta.body, antes, local.signal,
                          (n) => progresso({nome: nome, lidos: n, total: tamanho}), vigia);
    } catch (e) {
      if (sinal.aborted || e instanceof Recusa) throw sinal.aborted ? sinal.reason : e;
      if (expirou) throw new Recusa('o servidor deixou de responder ao enviar ' + nome);
      throw new Recusa('não foi possível obter ' + nome + ' (sem resposta, ou enviado para outro sítio)');
    } finally {
      clearTimeout(relogio);
      sinal.removeEventListener('abort', cancela);
    }
  }

  // The five files from the folder `caminho` of this site, each by its name
  // as written, in small or in capital letters.
  async function doSitio(caminho, sinal, progresso) {
    if (location.protocol === 'file:')
      throw new Recusa('uma página aberta de um ficheiro só abre catálogos escolhidos ou largados nela');
    const base = new URL(caminho.replace(/\/*$/, '/'), location.href);
    if (base.origin !== location.origin) throw new Recusa('só se abrem catálogos deste sítio');
    const lidos = new Map();
    let antes = 0;
    for (const nome of NOMES) {
      for (const variante of new Set([nome, nome.toLowerCase(), nome.toUpperCase()])) {
        const bytes = await pedeUm(new URL(variante, base), variante, antes, sinal, progresso);
        if (bytes) {
          lidos.set(variante, bytes);
          antes += bytes.byteLength;
          break;
        }
      }
    }
    return {ficheiros: lidos, faltam: faltam(lidos)};
  }

  return {Recusa: Recusa, NOMES: NOMES, faltam: faltam, dosFicheiros: dosFicheiros, doSitio: doSitio};
})();
