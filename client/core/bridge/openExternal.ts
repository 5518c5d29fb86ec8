import { ShellCommand } from './commands';
import { invoke } from './transport';

export const INVALID_EXTERNAL_LINK_MESSAGE = 'Link externo inválido.';

/** The only links handed to the user's browser: plain HTTPS, never with credentials in them. */
function externalUrl(address: string): URL {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    throw new Error(INVALID_EXTERNAL_LINK_MESSAGE);
  }
  if (url.protocol !== 'https:' || url.username !== '' || url.password !== '') {
    throw new Error(INVALID_EXTERNAL_LINK_MESSAGE);
  }
  return url;
}

/** Opens an HTTPS address in the user's default browser. */
export async function openExternal(address: string): Promise<void> {
  const url = externalUrl(address);
  await invoke(ShellCommand.openUrl, { url: url.href });
}
