const STALE_TEXT = 'Conexão instável: exibindo os últimos dados disponíveis';
const RECONNECTING_TEXT = '. Tentando reconectar.';

/** What the stale-data banner says; `since` is when the shown data was read (epoch ms), when known. */
export function staleNotice(since: number | null | undefined): string {
  if (since === null || since === undefined || !Number.isFinite(since)) return STALE_TEXT + RECONNECTING_TEXT;
  const time = new Date(since).toLocaleTimeString('pt-BR', { hour: '2-digit', minute: '2-digit' });
  return `${STALE_TEXT} (${time})${RECONNECTING_TEXT}`;
}
