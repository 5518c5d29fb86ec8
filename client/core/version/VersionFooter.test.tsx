import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BUILD } from '../config/build';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { DOWNLOAD_PAGE } from './downloadPage';
import { revisionLabel } from './labels';
import { VersionFooter } from './VersionFooter';

let host: FakeHost;

async function renderFooter() {
  render(<VersionFooter />);
  await act(async () => {});
  return screen.getByRole('contentinfo', { name: 'Versão do aplicativo' });
}

const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });

beforeEach(() => {
  host = installFakeHost();
});

afterEach(() => {
  cleanup();
  host.uninstall();
});

describe('VersionFooter', () => {
  it('names the running build and checks for an update by itself', async () => {
    const footer = await renderFooter();
    expect(footer.textContent).toContain(`v${BUILD.version} · ${revisionLabel(BUILD.revision)} · Desktop`);
    expect(footer.title).toMatch(/^Compilação .+ • /);
    expect(host.calls).toEqual([{ command: 'update_check', args: { timeout_ms: 15_000 } }]);
    expect(button('Buscar atualização').disabled).toBe(false);
    expect(screen.queryByRole('status')).toBeNull();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('keeps quiet when the automatic check fails, and shows a manual failure with the download link', async () => {
    host.fail('update_check', 'No update service gave a usable answer');
    await renderFooter();
    expect(screen.queryByRole('alert')).toBeNull();

    await act(async () => fireEvent.click(button('Buscar atualização')));
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe('Não foi possível atualizar. Tente novamente ou baixe no site.');
    expect(screen.getByRole('link', { name: 'baixe no site' }).getAttribute('href')).toBe(DOWNLOAD_PAGE);
    expect(DOWNLOAD_PAGE).toMatch(/^https:\/\//);
  });

  it('shows the checking button disabled while a manual check runs, then that this is the latest version', async () => {
    await renderFooter();
    const release = host.hold('update_check');
    fireEvent.click(button('Buscar atualização'));
    expect(button('Buscando atualização...').disabled).toBe(true);
    await act(async () => release());
    expect(screen.getByRole('status').textContent).toBe('Você está na versão mais recente.');
    expect(button('Buscar atualização').disabled).toBe(false);
  });

  it('offers the update, asks to save drafts, and installs and restarts', async () => {
    host.updateOffer = '1.0.15';
    await renderFooter();
    fireEvent.click(button('Atualizar para v1.0.15'));
    expect(screen.getByRole('alert').textContent).toContain('Salve seus rascunhos. O app será reiniciado.');

    fireEvent.click(button('Agora não'));
    expect(screen.queryByRole('alert')).toBeNull();
    fireEvent.click(button('Atualizar para v1.0.15'));

    const release = host.hold('update_download_and_install');
    fireEvent.click(button('Instalar v1.0.15 e reiniciar'));
    expect(button('Instalando atualização...').disabled).toBe(true);
    await act(async () => release());
    expect(host.calls.slice(-2).map((call) => call.command)).toEqual(['update_download_and_install', 'restart_app']);
  });

  it('shows the error when the installation fails', async () => {
    host.updateOffer = '1.0.15';
    host.fail('update_download_and_install', 'The installation was cancelled');
    await renderFooter();
    fireEvent.click(button('Atualizar para v1.0.15'));
    await act(async () => fireEvent.click(button('Instalar v1.0.15 e reiniciar')));
    expect(screen.getByRole('alert').textContent).toContain('Não foi possível atualizar.');
    expect(host.calls.map((call) => call.command)).not.toContain('restart_app');
  });

  it('closes its update handle when it goes away', async () => {
    host.updateOffer = '1.0.15';
    const { unmount } = render(<VersionFooter />);
    await act(async () => {});
    unmount();
    expect(host.calls.at(-1)).toEqual({ command: 'update_close', args: { rid: 1 } });
  });
});
